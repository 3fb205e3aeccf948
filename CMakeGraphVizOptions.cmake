# What `cmake --graphviz=FILE BUILD_DIR` draws (tools/check-deps reads it): one graph of every
# target and its direct links, the external libraries included, and no file a target.
set(GRAPHVIZ_GRAPH_NAME "Velvix")
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
