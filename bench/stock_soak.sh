#!/bin/sh
# A soak of the stock engine under many clerks: the concurrency test of
# tests/stock run for a long while. Eight clerk processes, each with its own
# connection, sell and buy the same few items on one company, costing their
# saves themselves, two of them also running the service's pass and one the
# recalculation of every item; one is killed with kill -9 a third of the way
# in. A reader compares every item's kept stock, value, average, warehouse
# balances and line costs with a replay of its movements at every moment it
# can see, and everything again afterwards. On one SQLite file, and on
# PostgreSQL when ZQ_TEST_PG names a server.
#   bench/stock_soak.sh [SECONDS] [BUILD_DIR]
# SECONDS (default 120) is how long the clerks work; the test itself, in CI,
# works for a few seconds.
set -eu
seconds=${1:-120}
build=${2:-build}
export QT_QPA_PLATFORM=offscreen
ZQ_STOCK_SOAK_SECONDS=$seconds exec "$build/tests/stock/test_stock" \
    --gtest_filter='*StockClerksTest.EightClerksOnSharedItems*'
