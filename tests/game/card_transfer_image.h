#pragma once
// The item-exchange (NIKI, id 19) and partner-hero (ADDHERO, id 20) images as the unit-screen tests
// build them: the id word, and the card step lists and card texts ("C<n>") the transfer fixtures
// give the screens, the rest zeros. The demo disc has neither screen.
#include <cstdint>
#include <vector>

/// The image of unit `unit` ("niki" or "addhero") with id word `id`.
std::vector<std::uint8_t> card_transfer_image(const char* unit, std::uint32_t id);
