# After the page's program is linked: the cue recordings beside it (fetched as they
# are first played) and the service worker, stamped with a hash of the files it
# keeps offline so that a new build replaces the old copy.
#   cmake -DSITE=... -DSOUNDS=... -DTEMPLATE=... -P SiteFiles.cmake
file(REMOVE_RECURSE ${SITE}/sounds)
file(COPY ${SOUNDS}/ DESTINATION ${SITE}/sounds)
file(GLOB_RECURSE _sounds RELATIVE ${SITE} ${SITE}/sounds/*.wav)
list(SORT _sounds)
set(_index "[")
foreach(f ${_sounds})
  string(APPEND _index "\"${f}\",")
endforeach()
string(REGEX REPLACE ",$" "" _index "${_index}")
file(WRITE ${SITE}/sounds/index.json "${_index}]\n")

set(_files index.html velora-page.js velora-phone.js velora-runs.js velora.js velora.wasm velora.data
    manifest.webmanifest icon-192.png icon-512.png)
set(_hashes "")
set(_list "[\"./\"")
foreach(f ${_files})
  file(SHA256 ${SITE}/${f} _h)
  string(APPEND _hashes "${_h}")
  string(APPEND _list ", \"${f}\"")
endforeach()
string(APPEND _list "]")
string(SHA256 _version "${_hashes}")
string(SUBSTRING ${_version} 0 16 VELORA_SITE_VERSION)
set(VELORA_SITE_FILES "${_list}")
configure_file(${TEMPLATE} ${SITE}/service-worker.js @ONLY)
