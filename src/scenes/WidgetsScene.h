#pragma once
// A scene that shows every widget in the game's own look, for trying the front end before the
// game's scenes exist (`emblemix --scene widgets`): a top bar with icons, buttons in every state
// (normal, pressed, disabled) that count their taps, labels in Spanish and English in three
// alignments, images filled horizontally, vertically and radially, toggles, a scroll bar, a
// scrolling list and a grid of icons. It uses the generated interface art (UI/...) and falls back
// to plain palette colours when the art is missing.
class Engine;

void RegisterWidgetsScene(Engine& engine, int index);
