#pragma once

#include "game/ui/localization/language_follower.h"

namespace quellora {

/// Shows the objects made for the current language, or else the English ones, and hides the others.
class LanguageObjectActivator final : public Component {
public:
    struct LanguageObject {
        void Describe(Fields& fields);

        Language language = Language::English;
        std::vector<Ref<Entity>> objectsToActivate;
    };

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override { follower.Stop(); }
    void LanguageChangedListener(Language lang);

    std::vector<LanguageObject> languageObjectList;
    LanguageFollower follower;
};

} // namespace quellora
