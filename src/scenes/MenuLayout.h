#pragma once

namespace game
{

struct GameUI;

// Lays out the main menu (the title art, Play, and the way to options, shop, missions and
// credits), the pause screen (its title, Resume and Home), the pause button on the game screen,
// and the pages the menu leads to; and hands the world the switch that forbids pausing. The
// screens are those set on ui.Controller; each screen's panel is its object's first child.
void BuildMenuLayout(GameUI& ui);

} // namespace game
