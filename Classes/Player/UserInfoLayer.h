#pragma once
// The player's profile, laid over the board by the HUD's head: head and nickname, experience
// and hit points, the sound and music switches (stored at once), the statistics the game server
// sends, and the entries to the head chooser, rename, gift code, account and donation dialogs,
// which lie on it and update its head and name when they succeed.
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class LabelTTF;
class MenuItem;
class Node;
class Sprite;
}  // namespace eng

class UserInfoLayer : public eng::Layer {
public:
    static constexpr const char* kStatisticsTag = "gu!gainUserStatisticInfo";
    static constexpr const char* kMusicKey = "gameMusicSwitch_bool_key";
    static constexpr const char* kSoundKey = "gameSoundSwitch_bool_key";
    static constexpr const char* kMusic = "Music/VelaContext.mp3";
    static constexpr const char* kEffect = "Music/welcome.wav";
    static constexpr int kNicknameTag = 10, kHeadTag = 11;
    static constexpr int kMusicBoxTag = 20, kEffectBoxTag = 21, kGiftTag = 22, kAccountTag = 23;
    static constexpr int kStatisticsBlockTag = 30;

    static UserInfoLayer* create();
    bool init() override;
    ~UserInfoLayer() override;
    const char* describe() const override { return "UserInfoLayer"; }

    void requireDate();
    void getUserList(eng::Dictionary* reply);

    void removeLayer(eng::Object* sender);
    void changeHeadCallback(eng::Object* sender);
    void editNameCallback(eng::Object* sender);
    void giftCallback(eng::Object* sender);
    void changeIdCallback(eng::Object* sender);
    void donateCallback(eng::Object* sender);
    void musicCallback(eng::Object* sender);
    void effectCallback(eng::Object* sender);

    // ---- What the profile shows ----
    eng::Sprite* profilePanel() const { return profilePanel_; }
    eng::Sprite* head() const;
    eng::LabelTTF* nickname() const;
    eng::MenuItem* setButton(int tag) const;
    eng::Node* statisticsBlock() const;
    eng::Node* experienceBar() const { return experienceBar_; }

private:
    void initHeadLayer();
    void initSetLayer();
    void initInfoLayer(eng::Dictionary* reply);
    void addDialog(eng::Node* dialog);

    eng::Sprite* profilePanel_ = nullptr;
    eng::Node* setMenu_ = nullptr;
    eng::Node* experienceBar_ = nullptr;
};
