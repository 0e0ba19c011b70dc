// A solution where every kind of cell shows, played on the page as the window's picture tool
// plays its "solution_own_route".

// Level 6 with columns 6 to 4 on both routes and 3 to 0 on the player's alone, in lane b where
// the computer's route is not, else in lane a or c where the player already is, else in a.
// Returns the player's lane of each column.
export async function playOwnRoute(game) {
  await game.playToLevel(6);
  const lanes = new Map();
  for (let column = 6; column >= 4; --column) lanes.set(column, await game.route(column));
  await game.clickRoute(4);
  let lane = lanes.get(4);
  for (let column = 3; column >= 0; --column) {
    if (await game.route(column) !== 'b') lane = 'b';
    else if (lane === 'b') lane = 'a';
    lanes.set(column, lane);
    await game.clickCell(lane, column);
  }
  await game.click(...game.button('Cmdquit'));
  return lanes;
}
