BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: test build configure deps clean demo

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja

deps:
	scripts/install-deps.sh

# The demo data set, written by the project's own writers (tools/demo_data).
demo: configure
	cmake --build $(BUILD_DIR) --target vellomark-demo-data -j $(JOBS)
	$(BUILD_DIR)/tools/demo_data/vellomark-demo-data $(BUILD_DIR)/demo-data

clean:
	rm -rf $(BUILD_DIR)
