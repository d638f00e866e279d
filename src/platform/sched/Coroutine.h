#pragma once
// The coroutine support library, under one name: C++20's <coroutine>, or the older
// <experimental/coroutine> where the standard library has only that (the libc++ of the browser
// build). Only the names the routines use are brought in.
#if __has_include(<coroutine>)
#include <coroutine>
namespace coro = std;
#else
#include <experimental/coroutine>
namespace coro = std::experimental;
#endif
