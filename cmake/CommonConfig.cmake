# What every target of the project shares, as INTERFACE targets to link:
#   veradex_common  - the C++ standard and the warnings (errors with VERADEX_WERROR); tests, tools, benchmarks
#   veradex_product - the above, and Qt's no-cast defines, for the program's own code (core, controls, ui, app):
#                     a Shift-JIS QByteArray can never silently become a QString outside the codec.
add_library(veradex_common INTERFACE)
target_compile_features(veradex_common INTERFACE cxx_std_20)
target_compile_options(veradex_common INTERFACE -Wall -Wextra -Wpedantic $<$<BOOL:${VERADEX_WERROR}>:-Werror>)

add_library(veradex_product INTERFACE)
target_link_libraries(veradex_product INTERFACE veradex_common)
target_compile_definitions(veradex_product INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_CAST_FROM_BYTEARRAY)
