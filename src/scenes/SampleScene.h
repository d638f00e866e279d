#pragma once
// A tiny built-in scene for trying the engine and the script runner before the game's scenes:
// a title, a counter label and one button, "testButton", that counts its taps.
class Engine;

void RegisterSampleScene(Engine& engine, int index);
