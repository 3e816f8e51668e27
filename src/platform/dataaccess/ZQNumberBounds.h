#pragma once
// The largest number a clerk may type into a quantity, price, rate or amount
// (999,999,999,999.99), and the largest number stored: a double keeps every
// satang (and every fourth decimal of a quantity) exactly well below 10^15, so
// what is typed, multiplied and summed stays exact below these.
constexpr double kZQLargestTypedNumber = 999999999999.99;
constexpr double kZQLargestStoredNumber = 9999999999999.99;
