# The two commands a newcomer needs are `make run` and `make test`; the rest are for working on it.
.PHONY: run test setup build bench fuzz clean install package
PREFIX ?= /usr/local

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

# Honours PREFIX and DESTDIR: make install PREFIX=/usr DESTDIR=/tmp/root
install: build
	DESTDIR="$(DESTDIR)" cmake --install build/native --prefix "$(PREFIX)"

# build/quillane_<version>_<arch>.deb, for sudo apt install ./build/quillane_*.deb
package: build
	scripts/package

fuzz: setup
	scripts/fuzz fountain_reader_fuzz 150
	scripts/fuzz fdx_reader_fuzz 150
	scripts/fuzz import_fuzz 150
	scripts/fuzz rtf_reader_fuzz 150
	scripts/fuzz docx_reader_fuzz 150

clean:
	rm -rf build interface/dist interface/test-results
