'use strict';
// The keypad a phone shows in a number box. Its decimal pad holds the
// digits and the language's decimal separator alone: no minus, no "e", and
// no point where that separator is the comma, while every box reads the
// point alone (the keystroke rule refuses the comma). So a box gets the pad
// only where the pad types every value it takes, and keeps the full
// keyboard elsewhere. A box's values need:
//   'digits' - whole numbers, on any pad;
//   'point'  - a fraction but never a sign, on a pad whose separator is the point;
//   'full'   - a minus or an exponent, which no decimal pad has.
function numberKeypad(separator) {
  return function keypad(input, needs) {
    if (needs === 'digits' || (needs === 'point' && separator === '.')) {
      input.inputMode = 'decimal';
    } else {
      input.removeAttribute('inputmode');
    }
  };
}
