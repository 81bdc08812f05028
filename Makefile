# The two commands of the README: `make play` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: play test build deps configure clean

play: build
	./$(BUILD)/bin/chromavolley

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

configure:
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) $(CMAKE_ARGS)

deps:
	@bash tools/install-deps.sh

clean:
	rm -rf $(BUILD)
