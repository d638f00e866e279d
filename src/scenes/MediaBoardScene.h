#pragma once
// A scene for trying the media-board components by hand (`emblemix --scene mediaboard`): a
// sound board with one button of each mode (one-shot, play/stop, loop, loop pad) and four piano
// keys, a sequencer of three loops that switch on and off in step, a sampler row (a loop pad that
// mutes and unmutes, a one-shot a fifth up, a play/stop pad), and a media list that scrolls,
// shows the pictures of its rows only while they are in view, and can be rebuilt (in a new
// random order) or cleared. It uses the generated sounds (Sounds/...) and interface art (UI/...).
// The game reaches the same board from its settings, as a window (BuildMediaBoardWindow).
class Engine;
class GameObject;

void RegisterMediaBoardScene(Engine& engine, int index);
// Builds the board's content under `parent` (a full-screen object). `mainScreen` is the window
// whose closing clears the media list; none: the list gets a screen of its own, always open.
void BuildMediaBoard(GameObject* parent, GameObject* mainScreen);
