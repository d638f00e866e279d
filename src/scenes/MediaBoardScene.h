#pragma once
// A scene for trying the media-board components by hand (`emblemix --scene mediaboard`): a
// sound board with one button of each mode (one-shot, play/stop, loop, loop pad) and four piano
// keys, a sequencer of three loops that switch on and off in step, and a media list that scrolls,
// shows the pictures of its rows only while they are in view, and can be rebuilt (in a new
// random order) or cleared. It uses the generated sounds (Sounds/...) and interface art (UI/...).
class Engine;

void RegisterMediaBoardScene(Engine& engine, int index);
