/*
 * Registers TestBrawler as a component, so that spawn text can name it.
 */
#include "game/events/combat/test_brawler.h"

namespace quellora {

REGISTER_COMPONENT(TestBrawler);

} // namespace quellora
