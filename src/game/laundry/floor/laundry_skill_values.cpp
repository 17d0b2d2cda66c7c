#include "game/laundry/floor/laundry_skill_values.h"

namespace quellora {

void LaundrySkillValues::RecalculateSkillBuff() {
    // TODO(SkillManager): each value from GetStatBuff, and again from SkillBuffChangedListener.
}

} // namespace quellora
