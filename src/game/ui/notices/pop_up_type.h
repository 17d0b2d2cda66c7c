#pragma once

namespace quellora {

/// The kind of a notice, which picks its icon, its colours and its chat on the phone.
enum class PopUpType { Default, PermanentNormal, PermanentWarning, Warning, Delivery };

/// The conditions that keep a notice at the left edge until they are resolved.
enum class PermanentNotifyID {
    Undefined,
    ObstacleMachineBroken,
    ObstacleEmployeeComplain,
    ObstacleFlooding,
    ObstacleGrafiti,
    ObstacleVomit,
    CustomerPrinting,
    CustomerDelivery,
    CustomerBakso,
    CustomerStuck,
    ObstacleCustomerNaked,
    ObstacleCustomerStuck,
    /// Clothes left in a machine.
    ObstacleBajuKetinggalan,
    ObstacleBomby,
    CustomerShoeCleaning,
    DeliveryNote,
    CustomerCarpet,
};

} // namespace quellora
