# The Debian package: `cpack -G DEB` in a build folder gives
# norvex_<version>_amd64.deb, installing to /usr what `cmake --install` installs.
# Its Depends come from dpkg-shlibdeps on the installed program; what it runs
# (xdg-email, to hand a report to the mail program) is recommended.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME norvex)
set(CPACK_PACKAGE_VENDOR "The Norvex developers")
set(CPACK_PACKAGE_CONTACT "The Norvex developers <norvex@norvex.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "report spam to the network it came from")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Norvex shows a pasted spam message with its relays, addresses and links in colour, finds who\n"
    "is responsible for the relay's address by WHOIS, and sends them a numbered report over SMTP\n"
    "with the user's own mailbox removed from the message.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_DEBIAN_PACKAGE_SECTION mail)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://norvex.org/)
include(CPack)
