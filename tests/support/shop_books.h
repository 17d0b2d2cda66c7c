#pragma once

#include "game/progression/records/laundry_stat_tracking_system.h"

namespace quellora {

/// The shop's books, as the game keeps them, for a day played in full.
float Wallet();
int Day();
float Today(LaundryStatTypeEnum stat);
float Ever(LaundryStatTypeEnum stat);
/// What today's customers paid: the price at the pay factor, the tips, and the coin machines.
float Takings();
/// The bills that tonight's day change takes from the wallet: those that have come due.
float BillsTakenTonight();

} // namespace quellora
