/*
 * Offers an operation that opens an authored link through the platform's link service, reading the
 * link at the moment of the call.
 */
#include "engine/platform/links.h"
#include "engine/scene/component.h"

namespace quellora {

class OpenUrlScript final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Required("link", link);
        fields.Operation("OpenUrl", [this] { Service<Links>().Open(link); });
    }

private:
    std::string link;
};

REGISTER_COMPONENT(OpenUrlScript);

} // namespace quellora
