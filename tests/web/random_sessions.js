'use strict';
// Writes COUNT random stretches of one window session in the replay format,
// the same for a seed: typical and odd box texts, every button, any order.
// node random_sessions.js SEED COUNT
const [seed, count] = process.argv.slice(2).map(Number);
let state = seed >>> 0;
function random() {  // mulberry32: small, fixed, enough for test input
  state = (state + 0x6d2b79f5) >>> 0;
  let t = state;
  t = Math.imul(t ^ (t >>> 15), t | 1);
  t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}
const pick = (list) => list[Math.floor(random() * list.length)];
const decimal = (low, high, places) => (low + random() * (high - low)).toFixed(places);
const texts = {
  Text1: () => pick([decimal(0.1, 49.5, 3), decimal(0, 60, 1), '1', '0.1', '49.5', '', '-1', '1e-1',
                     '0', '.5.5', '1,5']),
  Text2: () => pick([decimal(0, 99.9, 2), '90', '99.1', '50', '', '-5', '1e2', '0.5']),
  Text3: () => pick([decimal(0, 1000, 2), '1', '0', '', '-2', '1e-300']),
  Text4: () => pick([decimal(0, 10, 4), '1', '0', '', '1e300']),
  Text5: () => pick([decimal(0, 40, 4), '13.0312', '40', '-1', 'abc', '', ' 2 5 ', '1D1']),
};
const lines = [];
for (let session = 0; session < count; ++session) {
  lines.push(`# session ${session + 1}`);
  const steps = 3 + Math.floor(random() * 8);
  for (let step = 0; step < steps; ++step) {
    if (random() < 0.55) {
      const box = pick(Object.keys(texts));
      lines.push(`${box}=${texts[box]()}`);
    } else {
      lines.push(pick(['Command1', 'Command1', 'Command2', 'Command3', 'Command4']));
    }
  }
}
process.stdout.write(lines.join('\n') + '\n');
