# The two commands of the README, `make play` and `make test`, their parts,
# `make web` for the browser and `make package` for the Debian package. Each
# installs only the packages it needs (tools/install-deps.sh GROUP); a plain
# cmake build never installs anything.
BUILD ?= build
PACKAGE_BUILD ?= build-release
WEB_BUILD ?= build-web
JOBS ?= $(shell nproc)

.PHONY: play test build game deps deps-play deps-web deps-package configure format-check tidy clean package web web-serve pot po

# Only the game and its data: no tests, no tools.
play: game
	./$(BUILD)/bin/chromavolley

game: deps-play configure
	cmake --build $(BUILD) --target chromavolley -j $(JOBS)

# The tests build the page and the package too, so they need every tool.
# CTEST_ARGS picks tests, e.g. CI's `-L ships` (see .ci/run).
test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

# Configured again, so a folder first made by `make play` finds the test tools.
build: deps
	cmake -S . -B $(BUILD) $(CMAKE_ARGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# A new folder is configured once; CMAKE_ARGS reconfigures an existing one.
configure:
	@if [ ! -f $(BUILD)/CMakeCache.txt ] || [ -n "$(CMAKE_ARGS)" ]; then \
	  cmake -S . -B $(BUILD) $(CMAKE_ARGS); fi

# A Release build of only what the package holds, hardened with Debian's
# build flags, then CPack.
package: deps-play deps-package
	@test -f $(PACKAGE_BUILD)/CMakeCache.txt || DEB_BUILD_MAINT_OPTIONS=hardening=+all \
	  CXXFLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	  LDFLAGS="$$(dpkg-buildflags --get LDFLAGS)" \
	  cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DCV_TESTS=OFF -DCV_BENCH=OFF -DCV_CCACHE=OFF
	cmake --build $(PACKAGE_BUILD) -j $(JOBS) --target chromavolley leveltool chromavolley-editor package_docs merged_metadata
	cd $(PACKAGE_BUILD) && cpack -G DEB
	@echo "Built $$(ls $(PACKAGE_BUILD)/chromavolley_*.deb)"

# The browser build in $(WEB_BUILD); the files to deploy, and nothing else, in $(WEB_BUILD)/site.
web: deps-play deps-web configure
	cmake --build $(BUILD) --target make_glyph_atlas -j $(JOBS)
	JOBS=$(JOBS) bash tools/build_web.sh $(BUILD)/tools/make_glyph_atlas $(WEB_BUILD)

web-serve: web
	node tests/web/serve.mjs $(WEB_BUILD)/site 8000

# The catalogue template from the sources, then every po/*.po brought up to it:
# new texts come in untranslated, changed ones fuzzy, until translated.
pot:
	bash tools/i18n/update_pot.sh
po: pot
	for po in po/*.po; do msgmerge --quiet --update --backup=none --no-wrap --add-location=file "$$po" po/chromavolley.pot && \
	  msgattrib --no-obsolete --no-wrap "$$po" -o "$$po"; done

deps:
	@bash tools/install-deps.sh
deps-play:
	@bash tools/install-deps.sh play
deps-web:
	@bash tools/install-deps.sh web
deps-package:
	@bash tools/install-deps.sh package

# The JavaScript with Prettier and ESLint from tools/web (npm ci there: make deps-web).
format-check:
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
	git ls-files '*.js' '*.mjs' | xargs tools/web/node_modules/.bin/prettier --check
	git ls-files '*.js' '*.mjs' | xargs tools/web/node_modules/.bin/eslint --max-warnings 0

# clang-tidy with .clang-tidy's checks; its own folder, configured but not built.
tidy:
	bash tools/tidy.sh

clean:
	rm -rf $(BUILD)
