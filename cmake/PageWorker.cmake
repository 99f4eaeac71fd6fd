# Writes the page's service worker (sw.js) from its template, run at build
# time once every file it keeps is built:
#   cmake -DWEB_DIR=DIR -DVERSION=V -DFILES=a,b,c -DTEMPLATE=sw.js -P PageWorker.cmake
# The build's name is the version and the first 12 hex digits of a SHA-256
# over every kept file's name and SHA-256, so any change to any of them
# gives a new name, and the same files always the same one. The page itself
# (index.html) is kept as "./", the address it is opened at.
string(REPLACE "," ";" files "${FILES}")
set(digests "")
set(kept "")
foreach(file IN LISTS files)
  file(SHA256 ${WEB_DIR}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
  if(file STREQUAL "index.html")
    set(file "./")
  endif()
  list(APPEND kept "\"${file}\"")
endforeach()
string(SHA256 digest "${digests}")
string(SUBSTRING ${digest} 0 12 digest)
set(ORVANTH_BUILD_ID "${VERSION}-${digest}")
list(JOIN kept ", " ORVANTH_KEPT_FILES)
configure_file(${TEMPLATE} ${WEB_DIR}/sw.js @ONLY)
