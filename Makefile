# The two commands a newcomer needs are `make run` and `make test`; the rest are for working on it.
.PHONY: run test setup build bench fuzz clean

run:
	scripts/run

test:
	scripts/test

setup:
	scripts/setup

build: setup
	scripts/build

bench: build
	build/bin/core_bench

fuzz: setup
	scripts/fuzz fountain_reader_fuzz 150
	scripts/fuzz fdx_reader_fuzz 150

clean:
	rm -rf build interface/dist interface/test-results
