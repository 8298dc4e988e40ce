/*
 * Runs a match as timed text. Activate resets the state and writes the setup lines; Advance then
 * adds a line each time its timer passes the interval, a drawn number of general lines and then a
 * move. A move halts the timer until NextButton starts it in `moveManager`, whose events return
 * through DefineAndPlayMoveFeedback and MoveResult. After the last move StartEnd queues the
 * closing steps, RunEnd works through them, and NextButton raises `matchOver`. Changes mark
 * `_dirty`, and Flush tells the listeners once the tick or button press is done.
 */
#include "show/MatchCommentaryManager.h"

#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "engine/Log.h"
#include "engine/MathUtil.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "shell/language/LanguageDataManager.h"
#include "shell/audio/MusicPlayerManager.h"
#include "shell/audio/SFXPlayerManager.h"
#include "show/CommentaryPlayerManager.h"
#include "show/MatchMoveManager.h"
#include "show/MinigameMath.h"
#include "ui/RichText.h"

namespace {

const std::string NormalColorClose = "</color>";

// Both callers fall back to a random kind when the player's finisher is none of these three.
bool IsFinisherKind(Enums::MoveType t) {
    return t == Enums::MoveType::POWER || t == Enums::MoveType::AERIAL || t == Enums::MoveType::SUBMISSION;
}

std::string Initials(const MatchInfo& m) { return m.promotion ? m.promotion->promotionInitials : std::string{}; }

void EraseAll(std::string& s, std::string_view what) {
    // The search starts from the beginning after each erase, so a match formed by the joined ends
    // goes too. `what` must not be empty, or the loop would not end.
    for (size_t at; (at = s.find(what)) != std::string::npos;) s.erase(at, what.size());
}

}  // namespace

// Line picks, gaps and move kinds are drawn through here, so setting `random` puts the whole match
// on that generator.
engine::Random& MatchCommentaryManager::Draws() const { return random ? *random : engine::Random::Shared(); }

PlayerData* MatchCommentaryManager::Player() const {
    // The manager's own player data goes before the shared one. The result can be null, and
    // callers have to check it.
    if (_playerData) return _playerData.get();
    return PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr;
}

std::string MatchCommentaryManager::Text(const char* p_key) const {
    // Without a language manager the key itself is shown.
    return LanguageDataManager::instance ? LanguageDataManager::instance->LangMatchText(p_key) : std::string(p_key);
}

void MatchCommentaryManager::KInitialize() {
    if (!moveManager) return;
    moveManager->moveResult.AddListener([this](int score) { MoveResult(score); });
    moveManager->moveDone.AddListener([this](int score) { DefineAndPlayMoveFeedback(score); });
    moveManager->KInitialize();
}

void MatchCommentaryManager::LangSelect() {
    const Enums::Lang lang = Player() ? Player()->playerLanguage : Enums::Lang::English;
    // A loader that has been set replaces reading the documents.
    if (bankLoader) bankLoader(_banks, lang);
    else _banks.Load(lang);
}

bool MatchCommentaryManager::IsTitleMatch() const {
    // A belt on either side makes a title match, the world title or the mid title alike. The
    // player's belts are stored on the promotion, the opponent's on the opponent.
    const bool opponentHolds = _matchInfo.opponent && (_matchInfo.opponent->isChampion || _matchInfo.opponent->isMidTitleChampion);
    const bool playerHolds =
        _matchInfo.promotion && (_matchInfo.promotion->playerIsChampion || _matchInfo.promotion->playerIsMidTitleChampion);
    return opponentHolds || playerHolds;
}

std::string MatchCommentaryManager::Promotion() const {
    // The name goes into rich text, so it is escaped to keep its characters from acting as markup.
    return _matchInfo.promotion ? ui::EscapeRichText(_matchInfo.promotion->promotionName) : std::string{};
}

std::string MatchCommentaryManager::TitleText() const {
    const PromotionData* promo = _matchInfo.promotion.get();
    const bool midAtStake = (_matchInfo.opponent && _matchInfo.opponent->isMidTitleChampion) ||
                            (promo && promo->playerIsMidTitleChampion);
    // The mid title goes first: if the opponent holds it while the player holds the world title,
    // the line names the mid title.
    if (promo && promo->HasMidTitle() && midAtStake) {
        std::string title = promo->midTitleName;
        // "Iron Championship" becomes "Iron ", with the space left in place.
        EraseAll(title, "Championship");
        return ui::EscapeRichText(title);
    }
    return Text("world");
}

int MatchCommentaryManager::DrawGap() {
    // Both ends of the range can be drawn. A gap of 0 brings the move with no general line before
    // it.
    return Draws().RangeInclusive(_generalCommentaryQuantityRange.first, _generalCommentaryQuantityRange.second);
}

std::optional<std::pair<int, std::string>> MatchCommentaryManager::Pick(Bank p_bank, int p_avoid) {
    const auto index = _banks.PickIndex(p_bank, Draws(), p_avoid);
    if (!index) return std::nullopt;
    // The index travels with the text because PlayCommentary needs it to find the matching voice
    // clip.
    return std::make_pair(*index, _banks.Lines(p_bank)[static_cast<size_t>(*index)]);
}

MatchCommentaryManager::Line& MatchCommentaryManager::AddLine(std::string p_text, bool p_isMove) {
    _lines.push_back(Line{std::move(p_text), p_isMove, false});
    _dirty = true;
    // Use the reference before the next AddLine, which may move the stored lines.
    return _lines.back();
}

void MatchCommentaryManager::PlayBell() {
    if (SFXPlayerManager::instance && _bellSFX) SFXPlayerManager::instance->PlayOneShot(_bellSFX, 1.0f);
}

void MatchCommentaryManager::Activate(const MatchInfo& p_matchInfo) {
    _matchInfo = p_matchInfo;
    LangSelect();
    engine::Resources::UnloadUnused();

    const PlayerData* player = Player();
    // Names are escaped once, here; the coloured strings below are built from the escaped ones and
    // must not be escaped again.
    _playerPlain = player ? ui::EscapeRichText(player->playerName) : std::string{};
    _opponentPlain = _matchInfo.opponent ? ui::EscapeRichText(_matchInfo.opponent->Name()) : std::string{};
    // The player's name keeps the spelling the player gave it, as in the announcements and the
    // header: only its colour marks it out.
    _playerNameString = std::string(PlayerColor) + _playerPlain + NormalColorClose;
    _playerFinisherNameString =
        "<uppercase>" + (player ? ui::EscapeRichText(player->finisherName) : std::string{}) + "</uppercase>";
    _opponentNameString = OpponentColor + _opponentPlain + NormalColorClose;

    _lines.clear();
    // RunEnd works on each active tick, so steps left from an earlier match would play into this
    // one.
    _endSteps.clear();
    _endWaitTaken = false;
    _endDone = false;

    _eventName = Initials(_matchInfo);
    _eventSubtitle = _matchInfo.promotion ? _matchInfo.promotion->eventName : std::string{};
    // Counts the world title alone, so a match for just the mid title is a title match with
    // `_titleNameShown` false.
    const bool worldAtStake = (_matchInfo.opponent && _matchInfo.opponent->isChampion) ||
                              (_matchInfo.promotion && _matchInfo.promotion->playerIsChampion);
    _titleName = "<uppercase>" + ui::EscapeRichText(_eventName) + "</uppercase>" + Text("world_title");
    _titleNameShown = worldAtStake;

    const bool title = IsTitleMatch();
    if (title) {
        const bool opponentHolds = _matchInfo.opponent->isChampion || _matchInfo.opponent->isMidTitleChampion;
        // FinishRule gives its champion tags the first name, so the holder goes there; if both
        // hold a belt, it is the opponent.
        const std::string& a = opponentHolds ? _opponentNameString : _playerNameString;
        const std::string& b = opponentHolds ? _playerNameString : _opponentNameString;
        if (auto line = Pick(Bank::SetupChampionship))
            AddLine(CommentaryPlaceholders::FinishRule(line->second, a, b, Promotion(), TitleText()));
    }
    if (auto line = Pick(Bank::SetupMatch)) {
        AddLine(CommentaryPlaceholders::FinishRule(line->second, _playerNameString, _opponentNameString, Promotion(),
                                                   TitleText()));
        // The championship line above is text only. There is one voice source, and a second clip
        // would cut off the first.
        PlayCommentary(line->first, Enums::CommentaryType::SetupMatch);
    }
    PlayBell();

    _normalCommentaryCount = 0;
    _nextMoveGap = DrawGap();
    _moveCount = 0;
    // A title match has five moves, another match three. The number also decides which move is the
    // last and goes into the rating.
    _moveQuantity = title ? 5 : 3;
    _inMove = _inAfterMove = _matchFinished = false;
    _totalScore = 0;
    _inMatch = true;
    _commentarySpeedIndex = 0;
    _newCommentaryTimer = 0.0f;
    // The speed is at least 1, even when the list holds 0 or a negative number.
    _commentarySpeed = _commentarySpeeds.empty() ? 1.0f : static_cast<float>(std::max(1, _commentarySpeeds.front()));
    // -1 is outside each bank, so the first general line is drawn from all of them.
    _lastUsedGeneralCommentary = -1;

    ShowNext(false);
    _active = true;
    if (SFXPlayerManager::instance && _crowdSFX) SFXPlayerManager::instance->PlayConstant(_crowdSFX, _crowdVolume);
    if (MusicPlayerManager::instance) {
        MusicPlayerManager::instance->MuteMusic(true);
        MusicPlayerManager::instance->PauseMusic(true);
    }
    // The listeners are told once, after the whole state of the new match is in place.
    Flush();
}

std::string MatchCommentaryManager::SpeedText() const {
    return Text("speed") + std::to_string(engine::MathUtil::SafeToInt(_commentarySpeed)) + "x";
}

std::string MatchCommentaryManager::NextButtonText() const { return Text("next_btn"); }

void MatchCommentaryManager::KUpdate() { Tick(engine::Time::deltaTime()); }

void MatchCommentaryManager::ShowNext(bool p_shown) {
    _nextShown = p_shown;
    _dirty = true;
}

void MatchCommentaryManager::Flush() {
    if (!_dirty) return;
    // Cleared before the call, so a change made by a listener marks the view again instead of
    // being lost.
    _dirty = false;
    changed.Invoke();
}

void MatchCommentaryManager::Tick(float p_deltaTime) {
    Advance(p_deltaTime);
    Flush();
}

void MatchCommentaryManager::Advance(float p_deltaTime) {
    if (!_active) return;
    // Runs before the `_inMove` test, so a move that ends in this call lets the commentary go on
    // in the same tick.
    if (moveManager) moveManager->KUpdate(p_deltaTime);
    // Has to come before the `_inMatch` test, because the end steps are queued after `_inMatch`
    // has become false.
    RunEnd(p_deltaTime);
    if (!_inMatch || _inMove) return;
    _newCommentaryTimer += p_deltaTime;
    if (_newCommentaryTimer <= Interval()) return;

    // The first pass after a move adds no line. It starts the end if that was the last move;
    // otherwise it clears the timer, so the next line comes after a full interval.
    if (_inAfterMove) {
        if (_matchFinished) {
            _inMatch = false;
            StartEnd();
        }
        _inAfterMove = false;
        _newCommentaryTimer = 0.0f;
        return;
    }

    // With a gap of 2 the first two passes add general lines and the third adds the move.
    if (_normalCommentaryCount < _nextMoveGap) {
        if (auto line = Pick(Bank::General, _lastUsedGeneralCommentary)) {
            _lastUsedGeneralCommentary = line->first;
            // Either name may come first, so the same line can be told from both sides.
            const bool playerFirst = Draws().Value() > 0.5f;
            const std::string& a = playerFirst ? _playerNameString : _opponentNameString;
            const std::string& b = playerFirst ? _opponentNameString : _playerNameString;
            AddLine(CommentaryPlaceholders::MoveRule(line->second, a, b));
        }
        // an empty bank adds no line but still moves on towards the next move
        ++_normalCommentaryCount;
    } else {
        const PlayerData* player = Player();
        // Of three moves the last is the one begun with `_moveCount` at 2; it uses the player's
        // own finisher kind if that is one of the three.
        const bool last = _moveCount + 1 == _moveQuantity;
        if (last && player && IsFinisherKind(player->finisherType)) _moveType = player->finisherType;
        else _moveType = static_cast<Enums::MoveType>(Draws().RangeInclusive(1, 3));
        const Bank bank = _moveType == Enums::MoveType::POWER    ? Bank::MovePower
                          : _moveType == Enums::MoveType::AERIAL ? Bank::MoveAerial
                                                                 : Bank::MoveSubmission;
        // Cleared first, so an empty bank gives an empty move line and not the text of the move
        // before.
        _moveCommentary.clear();
        // The names carry no colour tags here; NextButton hands this same string to `moveManager`.
        if (auto line = Pick(bank)) _moveCommentary = CommentaryPlaceholders::MoveRule(line->second, _playerPlain, _opponentPlain);
        AddLine(_moveCommentary, true);
        _normalCommentaryCount = 0;
        _nextMoveGap = DrawGap();
        // From here the timer stands still until MoveResult clears the flag.
        _inMove = true;
        ShowNext(true);
    }
    _newCommentaryTimer = 0.0f;
}

void MatchCommentaryManager::NextButton() {
    if (!_active) return;
    if (_inMatch && _inMove) {
        // `_inMove` stays true while the move is played, so a second press has to be stopped by
        // IsActive.
        if (!moveManager || moveManager->IsActive()) return;
        moveManager->Activate(_moveType, _matchInfo.difficulty, _moveCommentary);
        ShowNext(false);
        Flush();
        return;
    }
    // Once the match is over, a press is ignored until the last end step has set `_endDone`.
    if (!_inMatch && _matchFinished && _endDone) {
        ShowNext(false);
        matchOver.Invoke(MinigameMath::MatchRating(_totalScore, _moveQuantity));
        Flush();
    }
}

void MatchCommentaryManager::DefineAndPlayMoveFeedback(int p_score) {
    // A score of 3 is good, a score of 2 is not. Power and aerial moves share their feedback
    // banks, submissions have their own.
    const bool good = p_score > 2;
    const bool submission = _moveType == Enums::MoveType::SUBMISSION;
    const Bank bank = submission ? (good ? Bank::MoveSubmissionPositive : Bank::MoveSubmissionNegative)
                                 : (good ? Bank::MovePowerAerialPositive : Bank::MovePowerAerialNegative);
    const Enums::CommentaryType voice =
        submission ? (good ? Enums::CommentaryType::MoveSubmissionPositive : Enums::CommentaryType::MoveSubmissionNegative)
                   : (good ? Enums::CommentaryType::MovePowerAerialPositive : Enums::CommentaryType::MovePowerAerialNegative);
    if (auto line = Pick(bank)) {
        AddLine(CommentaryPlaceholders::MoveRule(line->second, _playerNameString, _opponentNameString));
        PlayCommentary(line->first, voice);
    }
    // The feedback counts towards the next gap, even when its bank is empty: with a gap of 2, one
    // general line follows before the next move.
    ++_normalCommentaryCount;
}

void MatchCommentaryManager::MoveResult(int p_moveScore) {
    if (moveManager) moveManager->Deactivate();
    _dirty = true;
    _inMove = false;
    _inAfterMove = true;
    ++_moveCount;
    _totalScore += p_moveScore;
    _newCommentaryTimer = _newCommentaryBaseTime;  // the next tick comes at once
    // Just a mark; Advance starts the end on its next pass.
    if (_moveCount >= _moveQuantity) _matchFinished = true;
}

void MatchCommentaryManager::SpeedButton() {
    if (_commentarySpeeds.empty()) return;
    // Wraps round: with three speeds the index goes 0, 1, 2 and back to 0.
    _commentarySpeedIndex = (_commentarySpeedIndex + 1) % static_cast<int>(_commentarySpeeds.size());
    _commentarySpeed = static_cast<float>(std::max(1, _commentarySpeeds[static_cast<size_t>(_commentarySpeedIndex)]));
    // At or above the limit the voice is stopped and switched off; below it the saved sound
    // switches apply again.
    if (CommentaryPlayerManager::instance)
        CommentaryPlayerManager::instance->DisableCommentary(_commentarySpeed >= static_cast<float>(_commentaryDisableSpeed));
    _dirty = true;
    Flush();
}

void MatchCommentaryManager::PlayCommentary(int p_index, Enums::CommentaryType p_kind) {
    const PlayerData* player = Player();
    if (!player || player->playerLanguage != Enums::Lang::English) return;  // only English is spoken
    const std::string folder = player->playerSex == Enums::Sex::Female ? "FeMale" : "Male";
    const std::string kind(EnumName(p_kind));
    const std::string path = "Audio/Commentary/" + folder + "/" + kind + "/" + std::to_string(p_index);
    engine::Log::Debug(path);
    // Noted before loading, so a request whose clip is missing is on the list too.
    _voiceRequests.push_back(path);
    auto clip = engine::Resources::LoadAudioClip(path);
    if (!clip) {
        engine::Log::Info("Could not load clip: " + kind + " - " + std::to_string(p_index));
        return;
    }
    if (CommentaryPlayerManager::instance) CommentaryPlayerManager::instance->PlayCommentary(clip, 1.0f);
}

// Queues the whole end at once, each step an optional wait and an action: the voice, the finish
// line, a line for each side that holds a belt, then the mark that lets NextButton leave.
void MatchCommentaryManager::StartEnd() {
    const bool title = IsTitleMatch();
    const bool win = _matchInfo.isGoingToWin;
    // A function and not a number: RunEnd asks for the wait when the step comes up, so a speed
    // changed during the end counts for the steps still to come.
    auto pause = [this] { return Interval(); };

    // let the last spoken line nearly finish, unless the voice is off at this speed
    _endSteps.push_back({[this] {
                             if (_commentarySpeed >= static_cast<float>(_commentaryDisableSpeed)) return 0.0f;
                             const float left = CommentaryPlayerManager::instance
                                                    ? CommentaryPlayerManager::instance->GetTimeToFinishCommentary()
                                                    : 0.0f;
                             // The next step waits an interval of its own, so this one takes the
                             // rest: with 5 seconds left and an interval of 2 it waits 3. A
                             // negative result is over by the next tick.
                             return left - Interval();
                         },
                         nullptr});
    _endSteps.push_back({pause, [this, title, win] {
        // Title matches colour the names here and use plain ones in the belt lines, so the line
        // marked as closing has plain names in either case.
        const std::string& player = title ? _playerNameString : _playerPlain;
        const std::string& opponent = title ? _opponentNameString : _opponentPlain;
        const std::string& winner = win ? player : opponent;
        const std::string& loser = win ? opponent : player;
        std::optional<std::pair<int, std::string>> line;
        std::string text;
        if (_matchInfo.isDQMatch || _matchInfo.isCountOutMatch) {
            // If both flags are set, the match counts as a disqualification.
            const bool dq = _matchInfo.isDQMatch;
            // A double result has no winner, so the player is simply named first, and the line is
            // not spoken.
            if (_matchInfo.isDoubleDQCountOutMatch) {
                line = Pick(dq ? Bank::FinishDoubleDQ : Bank::FinishDoubleCountOut);
                if (line) text = CommentaryPlaceholders::MoveRule(line->second, player, opponent);
            } else {
                line = Pick(dq ? Bank::FinishDQ : Bank::FinishCountOut);
                if (line) {
                    text = CommentaryPlaceholders::MoveRule(line->second, winner, loser);
                    PlayCommentary(line->first, dq ? Enums::CommentaryType::FinishDisqualified : Enums::CommentaryType::FinishCountOut);
                }
            }
        } else {
            const PlayerData* p = Player();
            Enums::MoveType kind = static_cast<Enums::MoveType>(Draws().RangeInclusive(1, 3));
            // A win shows the player's own finisher kind, while a loss keeps the drawn one. The
            // draw above is made in both cases, so the generator moves on by the same amount.
            if (win && p && IsFinisherKind(p->finisherType)) kind = p->finisherType;
            const Bank bank = kind == Enums::MoveType::POWER    ? Bank::FinishMovePower
                              : kind == Enums::MoveType::AERIAL ? Bank::FinishMoveAerial
                                                                : Bank::FinishMoveSubmission;
            const Enums::CommentaryType voice = kind == Enums::MoveType::POWER    ? Enums::CommentaryType::FinishMovePower
                                                : kind == Enums::MoveType::AERIAL ? Enums::CommentaryType::FinishMoveAerial
                                                                                  : Enums::CommentaryType::FinishMoveSubmission;
            line = Pick(bank);
            if (line) {
                text = CommentaryPlaceholders::FinisherRule(line->second, winner, loser,
                                                            win ? _playerFinisherNameString : std::string("OPPONENT FINISHER"));
                PlayCommentary(line->first, voice);
            }
        }
        if (line) {
            Line& added = AddLine(text);
            // In a title match the mark is left for the belt lines that follow.
            if (!title) added.closing = true;
        }
        // The bell rings even when the bank had no line to add.
        PlayBell();
    }});

    if (title) {
        // who leaves with which belt; plain names, one pause before each line
        struct TitleLine {
            bool newChampion;
            bool playerFirst;
        };
        std::vector<TitleLine> titleLines;
        const bool opponentHolds = _matchInfo.opponent && (_matchInfo.opponent->isChampion || _matchInfo.opponent->isMidTitleChampion);
        const bool playerHolds = _matchInfo.promotion && (_matchInfo.promotion->playerIsChampion || _matchInfo.promotion->playerIsMidTitleChampion);
        const bool clean = !_matchInfo.isDQMatch && !_matchInfo.isCountOutMatch;
        // A belt changes hands only when its holder loses cleanly. If the opponent holds it and
        // the player wins cleanly, the player is named first as new champion; a win by
        // disqualification leaves the opponent named first as the same champion.
        if (opponentHolds) titleLines.push_back(clean && win ? TitleLine{true, true} : TitleLine{false, false});
        // The mirror case for the player's belt. If both sides hold one, two lines are queued.
        if (playerHolds) titleLines.push_back(clean && !win ? TitleLine{true, false} : TitleLine{false, true});
        for (const TitleLine& t : titleLines) {
            // `t` is copied, because the list is gone by the time the step runs.
            _endSteps.push_back({pause, [this, t] {
                const Bank bank = t.newChampion ? Bank::FinishNewChampion : Bank::FinishSameChampion;
                const std::string& a = t.playerFirst ? _playerPlain : _opponentPlain;
                const std::string& b = t.playerFirst ? _opponentPlain : _playerPlain;
                if (auto line = Pick(bank)) {
                    // The mark moves to the newest belt line, so two belts still end with one
                    // closing line. With an empty bank the earlier mark stays.
                    for (Line& l : _lines) l.closing = false;
                    AddLine(CommentaryPlaceholders::FinishRule(line->second, a, b, Promotion(), TitleText())).closing = true;
                    PlayCommentary(line->first, t.newChampion ? Enums::CommentaryType::FinishNewChampion
                                                              : Enums::CommentaryType::FinishSameChampion);
                }
            }});
        }
    }
    // Without a wait this step runs in the same tick as the one before it.
    _endSteps.push_back({nullptr, [this] {
        _endDone = true;
        ShowNext(true);
    }});
}

// Works through the queue from the front: a step with a wait holds up those behind it, and steps
// without one follow at once.
void MatchCommentaryManager::RunEnd(float p_deltaTime) {
    if (_endSteps.empty()) return;
    // Time counts only after the front step's wait has been taken, so the tick that starts a wait
    // adds nothing to it.
    if (_endWaitTaken) _endTimer += p_deltaTime;
    while (!_endSteps.empty()) {
        EndStep& step = _endSteps.front();
        if (step.wait) {
            if (!_endWaitTaken) {
                // a wait starts in this frame and ends in a later one, however short it is
                _endWait = step.wait();
                _endTimer = 0.0f;
                _endWaitTaken = true;
                return;
            }
            if (_endTimer < _endWait) return;
        }
        // The action is moved out before the pop, which destroys the step. It runs last, so it may
        // itself change the queue.
        auto action = std::move(step.action);
        _endSteps.pop_front();
        // The next step has to take its own wait and not inherit the one just finished.
        _endWaitTaken = false;
        if (action) action();
    }
}

void MatchCommentaryManager::Deactivate() {
    _inMatch = false;
    _active = false;
    // Drops what is left of the end, so a match that is left early adds no more lines.
    _endSteps.clear();
    if (CommentaryPlayerManager::instance) {
        CommentaryPlayerManager::instance->StopCommentary();
        // A high speed may have switched the voice off, and Activate resets the speed without
        // touching that switch, so it is given back here.
        CommentaryPlayerManager::instance->DisableCommentary(false);
    }
    if (SFXPlayerManager::instance) SFXPlayerManager::instance->StopConstant();
    if (MusicPlayerManager::instance) {
        // Undoes the mute and the pause that Activate put on the music.
        MusicPlayerManager::instance->MuteMusic(false);
        MusicPlayerManager::instance->PauseMusic(false);
    }
    // The match can be left in the middle of a move, so the move is ended too.
    if (moveManager) moveManager->Deactivate();
}
