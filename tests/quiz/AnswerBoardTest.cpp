// The answer board: how a level is laid out (pictures shuffled with their names, "1" the right
// one, one layout and one level-start event per level, none past the last), how taps are judged (the
// right one pays and stores coins and reaches the filled win window; a wrong one costs a life and
// flips its card; the 0.25 s guard; nothing at 0 lives) and how a rejected card turns.
#include <cmath>
#include <set>

#include "quiz/BoardFixture.h"

namespace {
// BoardFixture has already stored three levels, built the scene and run one frame by the time a
// test body starts. No level is in play until the test calls Play().
class AnswerBoardTest : public BoardFixture {};

// Answer names count from 1 but picture numbers count from 0, so "3" becomes "_00002". The name
// must be a number, because stoi throws on anything else.
std::string Suffix(const std::string& answerName) { return "_0000" + std::to_string(std::stoi(answerName) - 1); }

TEST_F(AnswerBoardTest, ShufflingKeepsEachPictureWithItsNameAndOneIsTheRightAnswer) {
  Play();
  std::set<std::string> firstSlots;
  // One shuffle may leave the first slot unchanged by chance, so the layout is repeated. If each
  // name is equally likely to come first, one name fills that slot in all twelve rounds about once
  // in four million runs.
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    std::set<std::string> names;
    for (size_t k = 0; k < boardC->buttons.size(); ++k) {
      const std::string& name = boardC->buttons[k]->gameObject->name;
      names.insert(name);
      // The picture is looked up by the card's name and not by its slot, so the check holds for
      // any order of the buttons.
      EXPECT_EQ(PictureOn(name), "NIVEL 001" + Suffix(name));
      EXPECT_EQ(boardC->botonesTemp[k], name);
    }
    EXPECT_EQ(names, (std::set<std::string>{"1", "2", "3", "4"}));
    ASSERT_TRUE(boardC->botonCorrecto);
    EXPECT_EQ(boardC->botonCorrecto->gameObject->name, "1");
    EXPECT_EQ((*gm->questionsList)[0].correcta, "1");
    firstSlots.insert(boardC->buttons[0]->gameObject->name);
    // Setting this flag makes the board lay out the current level again during the next frame,
    // without moving to another level.
    boardC->test = true;
    world.Step();
  }
  EXPECT_GT(firstSlots.size(), 1u) << "the answers are never moved";
}

TEST_F(AnswerBoardTest, WithoutShufflingTheCardsShowTheAnswersInOrder) {
  Play();
  // Play() has already made a shuffled layout, so the relayout below must put names and pictures
  // back in order, not merely leave them alone.
  boardC->desordenarRespuestas = false;
  boardC->test = true;
  world.Step();
  for (size_t k = 0; k < 4; ++k) {
    std::string name = std::to_string(k + 1);
    EXPECT_EQ(boardC->buttons[k]->gameObject->name, name);
    EXPECT_EQ(PictureOn(name), "NIVEL 001" + Suffix(name));
  }
  EXPECT_EQ(boardC->botonCorrecto.Get(), boardC->buttons[0].Get());
}

TEST_F(AnswerBoardTest, EachLevelIsLaidOutOnceWithOneLevelStartEvent) {
  Play();
  // Play() also runs half a second of frames, so a second layout in any of them would add another
  // "1" here.
  EXPECT_EQ(LevelStarts(), (std::vector<std::string>{"1"})) << "play lays it out; the board's first frame does not again";
  EXPECT_TRUE(bomb->activeSelf());
  EXPECT_TRUE(lupa->activeSelf());
  EXPECT_EQ(boardC->numeroBotonesEnPantalla, 4);

  // The next level is laid out once, with its own number.
  gm->NextPhase();
  world.Step();
  EXPECT_EQ(LevelStarts(), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(PictureOn("1"), "NIVEL 002_00000");
}

TEST_F(AnswerBoardTest, TheRightTapPaysStoresGoldAndOpensTheFilledWinWindow) {
  gm->recompensa = 25;
  Play();
  // Gold is set after Play() so that the sum is known: 30 held plus a reward of 25 makes 55, both
  // in memory and in the stored value.
  gm->gold = 30;
  world.Tap("1");

  EXPECT_EQ(gm->gold, 55);
  EXPECT_EQ(world.prefs().GetInt("gold", -1), 55);
  EXPECT_TRUE(gm->next);
  // The three flipped cards are the wrong ones, since card "1" is checked next and stays
  // unpressed. The right tap turns over everything except itself.
  EXPECT_EQ(Flipped(), 3);
  EXPECT_FALSE(CardAnim("1")->isPressed);
  EXPECT_EQ(Card("1")->GetComponent<Animator>()->CurrentState(), "OnClick");
  EXPECT_EQ(coins->CurrentState(), "WinGold");
  EXPECT_EQ(board->GetComponent<AudioSource>()->OneShotCount(), 1u);
  EXPECT_FALSE(bomb->activeSelf()) << "one answer left: the power-ups hide";

  // The hand-over has two stages after the tap. The game window is still open at 0.45 s and closed
  // at 0.55 s, with the win window open by 0.95 s. The name must be filled in between, while
  // neither window is showing.
  world.Advance(0.45);
  EXPECT_TRUE(IsOpen(partida));
  EXPECT_EQ(winManager->numero->text, "");

  world.Advance(0.1);
  EXPECT_FALSE(IsOpen(partida));
  EXPECT_EQ(winManager->numero->text, "1") << "the win window is filled before it opens";
  EXPECT_FALSE(IsOpen(win));

  world.Advance(0.4);
  EXPECT_TRUE(IsOpen(win));
  SpritePtr shown = winManager->camiseta->GetComponent<Image>()->sprite;
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->name, "CORRECTO_00000");

  // The level is solved: further taps change nothing until the next level.
  boardC->ButtonPresed(Card("1"));
  // The handler is called directly, so it is the board itself that must refuse to pay the 25 coins
  // a second time.
  EXPECT_EQ(gm->gold, 55);
}

TEST_F(AnswerBoardTest, AWrongTapCostsALifeAndClosesTheGuardForAQuarterSecond) {
  Play();
  gm->isSound = false;
  world.Tap("2");
  EXPECT_EQ(gm->health, 2);
  EXPECT_TRUE(CardAnim("2")->isPressed);
  EXPECT_EQ(board->GetComponent<AudioSource>()->OneShotCount(), 0u) << "sound is off";

  // Both taps on "3" are dropped, and the later one must not restart the guard. Counted from the
  // tap on "2", the guard ends at 0.25 s, so the third try is judged. A guard renewed at 0.2 s
  // would still be closed then.
  world.Tap("3");
  world.Advance(0.2);
  world.Tap("3");
  EXPECT_EQ(gm->health, 2) << "taps within 0.25 s are not judged";
  EXPECT_FALSE(CardAnim("3")->isPressed);

  world.Advance(0.05);
  world.Tap("3");
  EXPECT_EQ(gm->health, 1);
  EXPECT_TRUE(CardAnim("3")->isPressed);
  EXPECT_TRUE(bomb->activeSelf()) << "two answers are still in play";
}

TEST_F(AnswerBoardTest, AtZeroLivesTapsAreIgnored) {
  Play();
  gm->health = 1;
  world.Tap("2");
  EXPECT_EQ(gm->health, 0);
  // This wait outlasts the 0.25 s guard, so the taps that follow can only be refused because no
  // lives are left. One of them is the right answer, which must bring neither coins nor a win.
  world.Advance(0.3);
  boardC->ButtonPresed(Card("1"));
  boardC->ButtonPresed(Card("3"));
  EXPECT_EQ(gm->health, 0);
  EXPECT_FALSE(gm->next);
  EXPECT_EQ(gm->gold, 0);
}

TEST_F(AnswerBoardTest, ARejectedCardTurnsAHalfTurnAboutTheVerticalAxisAndComesBack) {
  Play();
  world.Tap("2");
  world.Advance(2.0);
  GameObject* card = Card("2");
  glm::vec3 angles = card->transform.localEulerAngles;
  // The absolute value accepts both 180 and -180, which are the same half turn. The tolerance of
  // one degree allows for a turn that ends slightly off.
  EXPECT_NEAR(std::abs(angles.y), 180.0f, 1.0f);
  EXPECT_NEAR(angles.x, 0.0f, 0.01f);
  EXPECT_NEAR(angles.z, 0.0f, 0.01f);
  EXPECT_FALSE(card->GetComponent<Button>()->interactable);
  EXPECT_FALSE(card->FindChild("respuesta/icono")->activeSelf());
  float velocity = CardAnim("2")->Velocity();
  // Exact comparison works here because 3, 4 and 5 have exact float values. The speed may differ
  // from run to run, so any of the three passes.
  EXPECT_TRUE(velocity == 3.0f || velocity == 4.0f || velocity == 5.0f) << velocity;

  boardC->test = true;  // lay the level out again: every answer comes back
  world.Advance(2.0);
  for (int k = 1; k <= 4; ++k) {
    GameObject* c = Card(std::to_string(k));
    EXPECT_NEAR(c->transform.localEulerAngles.y, 0.0f, 1.0f);
    EXPECT_TRUE(c->GetComponent<Button>()->interactable);
    EXPECT_TRUE(c->FindChild("respuesta/icono")->activeSelf());
  }
}

TEST_F(AnswerBoardTest, LayingOutPastTheLastLevelOnlyBringsTheAnswersBack) {
  Play();
  world.Tap("2");
  world.Advance(0.3);
  // Names and picture are recorded before the call because the shuffled order is not known in
  // advance, and they must come out unchanged.
  std::vector<std::string> names;
  for (const Ref<Button>& b : boardC->buttons) names.push_back(b->gameObject->name);
  std::string picture = PictureOn("1");
  // A normal layout shows the bomb and sends a level-start event. Hiding the one and clearing the
  // other makes any trace of such a layout visible below.
  bomb->SetActive(false);
  analytics->Clear();

  gm->preguntaActual = 3;  // three levels: index 3 is past the end
  gm->canEnd = false;
  boardC->ReMakeAnswer();

  EXPECT_FALSE(CardAnim("2")->isPressed);
  EXPECT_EQ(LevelStarts(), std::vector<std::string>{}) << "no event names a level past the last";
  for (size_t k = 0; k < 4; ++k) EXPECT_EQ(boardC->buttons[k]->gameObject->name, names[k]);
  EXPECT_EQ(PictureOn("1"), picture);
  EXPECT_FALSE(bomb->activeSelf());
}

TEST_F(AnswerBoardTest, LayingOutPastTheLastLevelOnceItMayEndMovesToTheFinalWin) {
  Play();
  // The fixture has no final window, so this test adds one beside the game window and hands it to
  // the board before the ending is triggered.
  GameObject* finalWin = UiBuilder::Node(partida->GetParent(), "winFinalWindow", UiLayout::Fill());
  finalWin->AddComponent<AnimationSender>();
  boardC->winFinal = finalWin;
  world.Tap("2");
  world.Advance(0.3);
  std::string picture = PictureOn("1");
  analytics->Clear();
  // The wrong tap may already have played a sound, so the test compares against this count instead
  // of expecting a fixed total.
  size_t sounds = board->GetComponent<AudioSource>()->OneShotCount();

  gm->preguntaActual = 3;  // three levels: index 3 is past the end
  gm->canEnd = true;
  boardC->ReMakeAnswer();
  EXPECT_EQ(board->GetComponent<AudioSource>()->OneShotCount(), sounds + 1) << "the win sound";
  EXPECT_TRUE(LevelStarts().empty());
  EXPECT_EQ(PictureOn("1"), picture);
  EXPECT_TRUE(CardAnim("2")->isPressed) << "the final win lays nothing out";

  // The final window follows the same timing as an ordinary win: the game window closes around
  // half a second, and the next one opens after a gap.
  world.Advance(0.45);
  EXPECT_TRUE(IsOpen(partida));
  world.Advance(0.1);
  EXPECT_FALSE(IsOpen(partida));
  EXPECT_FALSE(IsOpen(finalWin));
  world.Advance(0.4);
  EXPECT_TRUE(IsOpen(finalWin));
}

TEST_F(AnswerBoardTest, ACardFlippedOnTheLastLevelShowsTheNewPictureAtOnce) {
  Play();
  world.Tap("2");
  world.Advance(0.5);  // its picture object is off now
  gm->NextPhase();
  // No frame runs between NextPhase() and this check, so the new sprites must be set within that
  // call, even on a picture object that is switched off.
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(PictureOn(std::to_string(k)), "NIVEL 002" + Suffix(std::to_string(k)));
}
}  // namespace
