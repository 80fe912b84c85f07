# Writes the site's service worker (SW_TEMPLATE to SW_OUTPUT): its cache is
# named after a digest of every file of the site (SITE, FILES), so that
# each build that changes one gives the worker a new name.
set(digests "")
set(quoted "'./'")
foreach(file IN LISTS FILES)
  file(SHA256 "${SITE}/${file}" digest)
  string(APPEND digests "${file} ${digest}\n")
  string(APPEND quoted ", '${file}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 SITE_VERSION)
set(SITE_FILES "${quoted}")
configure_file("${SW_TEMPLATE}" "${SW_OUTPUT}" @ONLY)
