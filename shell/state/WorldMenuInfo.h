#pragma once

// How the world hub opens: on the bookings tab once after the daily challenge's booking button,
// else on the territories.
struct WorldMenuInfo {
    bool goToBooking = false;

    bool TakeGoToBooking() {
        bool was = goToBooking;
        goToBooking = false;
        return was;
    }
};
