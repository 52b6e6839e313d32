# SPDX-License-Identifier: GPL-3.0-or-later
# Thin wrapper around CMake + Ninja. See README.md. The four build folders are the configure
# presets of CMakePresets.json (`cmake --preset release|test|tsan|fuzz` does the same).
BUILD      = build
TEST_BUILD = build-test
FUZZ_BUILD = build-fuzz
TSAN_BUILD = build-tsan
JOBS       ?= $(shell nproc)
FUZZ_SECONDS ?= 60

.PHONY: all deps build programs run samples test tsan bench fuzz install package clean format lint

all: build

deps:
	@bash scripts/install-deps.sh

$(BUILD)/build.ninja:
	cmake --preset release

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# The programs, their archives, help and manual pages, without the tests and benchmarks.
programs: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target programs

samples: programs
	cmake --build $(BUILD) --target samples

# Builds, writes the sample captures and starts the program (the samples are in $(BUILD)/samples).
run: samples
	$(BUILD)/bin/vekssedit

$(TEST_BUILD)/build.ninja:
	cmake --preset test

# Each ctest run keeps its results (JUnit) in its build folder; the last line of `make test`
# and `make tsan` names every test that was skipped, so a skip never passes for a pass.
CTEST_RESULTS = --output-junit ctest-results.xml
SKIPPED_TESTS = python3 scripts/skipped-tests.py

# gcc with AddressSanitizer and UndefinedBehaviorSanitizer: everything, fuzz inputs replayed;
# then the toolkit-free layers again with clang and ThreadSanitizer (make tsan).
test: deps $(TEST_BUILD)/build.ninja
	cmake --build $(TEST_BUILD) -j $(JOBS) --target all benchmarks shots
	ctest --preset test -j $(JOBS) $(CTEST_RESULTS)
	$(MAKE) --no-print-directory tsan SKIPPED_TESTS=true
	@$(SKIPPED_TESTS) $(TEST_BUILD)/ctest-results.xml $(TSAN_BUILD)/ctest-results.xml

$(TSAN_BUILD)/build.ninja:
	cmake --preset tsan

# Every test that starts a thread (ctest label `threads`) under ThreadSanitizer; clang's warnings
# are errors too.
tsan: deps $(TSAN_BUILD)/build.ninja
	cmake --build $(TSAN_BUILD) -j $(JOBS)
	ctest --preset tsan -j $(JOBS) $(CTEST_RESULTS)
	@$(SKIPPED_TESTS) $(TSAN_BUILD)/ctest-results.xml

bench: programs
	cmake --build $(BUILD) --target vekss_bench
	$(BUILD)/bin/vekss_bench

$(FUZZ_BUILD)/build.ninja:
	cmake --preset fuzz

# make fuzz [FUZZ_TARGET=capture|stream|archive|png_diff|zlib_diff|grouping|history|cli_output|profile_sheet] [FUZZ_SECONDS=n]
FUZZ_TARGET ?= capture
fuzz: deps $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_$(FUZZ_TARGET)
	mkdir -p fuzz/corpus-$(FUZZ_TARGET)
	$(FUZZ_BUILD)/bin/fuzz_$(FUZZ_TARGET) fuzz/corpus-$(FUZZ_TARGET) fuzz/seeds/$(FUZZ_TARGET) \
	  -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=1024 -max_len=400000

install: programs
	cmake --install $(BUILD)

# A Debian package of the release build: $(BUILD)/vekssedit_<version>_<arch>.deb
package: programs
	cd $(BUILD) && cpack --config CPackConfig.cmake

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(FUZZ_BUILD) $(TSAN_BUILD)

# clang-tidy with the checks of .clang-tidy over every C++ source of the project (after a build,
# so that the Qt sources' generated headers exist).
# Headers count only in the sources: what moc writes into the build folder (the tests' .moc
# files) is not ours to name.
lint: build
	run-clang-tidy -p $(BUILD) -quiet -j $(JOBS) -header-filter='^$(CURDIR)/(src|tests|bench|fuzz|artwork)/' \
	  '^$(CURDIR)/(src|tests|bench|fuzz|artwork)/.*\.cpp$$'

format:
	find src tests bench fuzz artwork -name '*.cpp' -o -name '*.h' -o -name '*.c' -o -name '*.inc' | xargs clang-format -i
