# The two commands of the README: `make play` and `make test`; and
# `make package` for the Debian package.
BUILD ?= build
PACKAGE_BUILD ?= build-release
JOBS ?= $(shell nproc)

.PHONY: play test build deps configure clean package

play: build
	./$(BUILD)/bin/chromavolley

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

configure:
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) $(CMAKE_ARGS)

# A Release build of only what the package holds, hardened with Debian's
# build flags, then CPack.
package: deps
	@test -f $(PACKAGE_BUILD)/CMakeCache.txt || DEB_BUILD_MAINT_OPTIONS=hardening=+all \
	  CXXFLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	  LDFLAGS="$$(dpkg-buildflags --get LDFLAGS)" \
	  cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DCV_TESTS=OFF -DCV_BENCH=OFF
	cmake --build $(PACKAGE_BUILD) -j $(JOBS) --target chromavolley leveltool package_docs
	cd $(PACKAGE_BUILD) && cpack -G DEB
	@echo "Built $$(ls $(PACKAGE_BUILD)/chromavolley_*.deb)"

deps:
	@bash tools/install-deps.sh

clean:
	rm -rf $(BUILD)
