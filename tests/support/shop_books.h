#pragma once

#include "game/progression/records/laundry_stat_tracking_system.h"

namespace quellora {

/// The shop's books, as the game keeps them, for a day played in full.
float Wallet();
int Day();
float Today(LaundryStatTypeEnum stat);
float Ever(LaundryStatTypeEnum stat);
/// What today's customers of every business paid: the counter's price at the pay factor and its tips, the coin
/// washers, the vending machines' sales, and the other businesses' takings and tips.
float Takings();
/// What the vending machines hold and have not yet paid out.
float CoinsInTheVendingMachines();
/// The bills that tonight's day change takes from the wallet: those that have come due.
float BillsTakenTonight();

} // namespace quellora
