# Build settings of the client: cache variables written into one generated header.
set(KORVAN_DEFAULT_API_BASE_URL "http://127.0.0.1:8787/api" CACHE STRING "API base URL used when none is stored")
set(KORVAN_SERVER_FRONTS "" CACHE STRING "Alternative API base URLs, separated by ';'")
set(KORVAN_DEFAULT_SNI "cdn.korvan.example" CACHE STRING "Default TLS server name for tunnel nodes")
set(KORVAN_NODE_DISCOVERY_URL "http://127.0.0.1:8787/api/v1/nodes" CACHE STRING "Node discovery URL")
set(KORVAN_POLICY_PUBLIC_KEY "" CACHE STRING "Base64 public key that verifies policy documents")
set(KORVAN_PROBE_HOST "localhost" CACHE STRING "Host name resolved by the connectivity monitor")
set(KORVAN_SUPPORT_EMAIL "support@korvan.example" CACHE STRING "Default support e-mail address")

set(KORVAN_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${KORVAN_GENERATED_DIR})

# The version carries the commit, so it is regenerated on every build (the header is rewritten
# only when the text changes, so nothing recompiles needlessly).
add_custom_target(korvan_buildsettings
    COMMAND ${CMAKE_COMMAND}
        -DSRC_DIR=${CMAKE_SOURCE_DIR}
        -DOUT=${KORVAN_GENERATED_DIR}/buildsettings.h
        -DTEMPLATE=${CMAKE_SOURCE_DIR}/cmake/buildsettings.h.in
        -DKORVAN_VERSION_BASE=${PROJECT_VERSION}
        "-DKORVAN_DEFAULT_API_BASE_URL=${KORVAN_DEFAULT_API_BASE_URL}"
        "-DKORVAN_SERVER_FRONTS=${KORVAN_SERVER_FRONTS}"
        "-DKORVAN_DEFAULT_SNI=${KORVAN_DEFAULT_SNI}"
        "-DKORVAN_NODE_DISCOVERY_URL=${KORVAN_NODE_DISCOVERY_URL}"
        "-DKORVAN_POLICY_PUBLIC_KEY=${KORVAN_POLICY_PUBLIC_KEY}"
        "-DKORVAN_PROBE_HOST=${KORVAN_PROBE_HOST}"
        "-DKORVAN_SUPPORT_EMAIL=${KORVAN_SUPPORT_EMAIL}"
        -P ${CMAKE_SOURCE_DIR}/cmake/WriteBuildSettings.cmake
    BYPRODUCTS ${KORVAN_GENERATED_DIR}/buildsettings.h
    COMMENT "Writing build settings"
    VERBATIM)
