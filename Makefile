# The two commands of the README, `make play` and `make test`, and their parts.
# Only these targets install packages (through tools/install-deps.sh); a plain
# cmake build never does.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: play test build game deps configure format-check clean

# Only the game and its data: no tests, no tools.
play: game
	./$(BUILD)/bin/chromavolley

game: deps configure
	cmake --build $(BUILD) --target chromavolley -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

# A new folder is configured once; CMAKE_ARGS reconfigures an existing one.
configure:
	@if [ ! -f $(BUILD)/CMakeCache.txt ] || [ -n "$(CMAKE_ARGS)" ]; then \
	  cmake -S . -B $(BUILD) $(CMAKE_ARGS); fi

deps:
	@bash tools/install-deps.sh

format-check:
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

clean:
	rm -rf $(BUILD)
