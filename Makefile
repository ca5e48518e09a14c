# The two everyday commands: `make run` and `make test`.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: run test test-release bench fuzz deps release asan clean

deps:
	@scripts/install-deps

release: deps
	@cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build -j $(JOBS)

asan: deps
	@cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKARTRACE_SANITIZE=ON >/dev/null
	@cmake --build build-asan -j $(JOBS)

run: release
	./build/kartrace $(ARGS)

test: asan
	cd build-asan && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# The same tests on the optimised build, as CI runs them too.
test-release: release
	cd build && ctest --output-on-failure -j $(JOBS)

bench: release
	./build/bench/kartrace_budgets ./build/kartrace; ./build/bench/kartrace_bench

# Every fuzz harness for FUZZ_SECONDS each (default 60), in build-fuzz/.
fuzz: deps
	@JOBS=$(JOBS) scripts/fuzz

clean:
	rm -rf build build-asan build-fuzz
