# SPDX-License-Identifier: Apache-2.0
# The Windows Installer packages of this build's architecture, made with
# wixl (Debian's msitools) from packaging/windows/hyperlinks.wxs.in:
#   build/windows/package/tsqHyperlinks412-VERSION-x64[-machine].msi
#   build/windows32/package/tsqHyperlinks412-VERSION-x86[-machine].msi
# with the server's debug information beside them (tsqHyperlinks412.dll.
# debug), split off the stripped DLL they hold, which names it by a debug
# link. Included from com/CMakeLists.txt, after the DLLs' targets.
find_program(TSQ_WIXL wixl REQUIRED)
find_program(TSQ_MSIBUILD msibuild REQUIRED)

# The ids of the library, the interfaces and the class, in the order the
# IDL gives them, and the library's description: the IDL stays their one
# source.
file(READ ${PROJECT_SOURCE_DIR}/windows/server/tsq_hyperlinks.idl idl_text)
string(REGEX MATCHALL "uuid\\(([0-9A-Fa-f-]+)\\)" ids "${idl_text}")
string(REGEX REPLACE "uuid\\(([0-9A-Fa-f-]+)\\)" "{\\1}" ids "${ids}")
list(LENGTH ids id_count)
if(NOT id_count EQUAL 4)
  message(FATAL_ERROR "windows/server/tsq_hyperlinks.idl: expected the ids of the library, two "
                      "interfaces and the class, found ${id_count} uuid attributes")
endif()
list(GET ids 0 TSQ_LIBID)
list(GET ids 1 interface_id)
list(GET ids 2 earlier_interface_id)
list(GET ids 3 TSQ_CLSID)
string(REGEX MATCH "helpstring\\(\"([^\"]*)\"\\)" description "${idl_text}")
set(TSQ_LIBRARY_DESCRIPTION ${CMAKE_MATCH_1})

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(TSQ_MSI_ARCH x64)
  set(TSQ_MSI_WIN64 yes)
  set(TSQ_MSI_KIND win64)
  set(TSQ_MSI_PROGRAM_FILES ProgramFiles64Folder)
  set(TSQ_MSI_UPGRADE_CODE 5F5D4C30-CEEC-4398-8A71-D92C9523B1DC)
  set(TSQ_MSI_SERVER_GUID 192C327E-3C16-41B0-B00B-41B609E34BDD)
  set(TSQ_MSI_EN_GUID B9DFD62C-CF29-4E71-A89F-5DCFD6762D50)
  set(TSQ_MSI_DE_GUID A194532B-D265-459E-B264-95221388F152)
  set(TSQ_MSI_JA_GUID 353F85ED-C77A-4D66-A7DC-455E5F998598)
else()
  set(TSQ_MSI_ARCH x86)
  set(TSQ_MSI_WIN64 no)
  set(TSQ_MSI_KIND win32)
  set(TSQ_MSI_PROGRAM_FILES ProgramFilesFolder)
  set(TSQ_MSI_UPGRADE_CODE DD140ABD-E867-4DD4-B9E7-A0D8E8BBE48F)
  set(TSQ_MSI_SERVER_GUID B3053D10-8FCE-40D3-B954-C76CFAAFBECE)
  set(TSQ_MSI_EN_GUID F2F424B1-9C64-45A5-B535-DC3BD36F344F)
  set(TSQ_MSI_DE_GUID FCE30271-2E92-4C69-874D-2BFDA39EF5DA)
  set(TSQ_MSI_JA_GUID E948F98C-AE79-4773-BC47-C2BB54BD6384)
endif()
# The same in both packages: the keys both write alike.
set(TSQ_MSI_SHARED_GUID 2119C2A3-F299-4340-B0D6-A5E678E0AFA4)
set(TSQ_MSI_PROGID_GUID 6E0F0B52-5A55-4E0B-9A0C-3C1B8D1F4E27)
set(interfaces_64_guid C0C878C6-AAA7-4BB1-996E-ADD03C8DC3B8)

# The Interface keys of the two interfaces, as RegisterTypeLib writes
# them: the name, the automation marshaller, the library and its version.
set(interface_keys "")
function(tsq_msi_value key name value)
  set(named "")
  if(name)
    set(named " Name=\"${name}\"")
  endif()
  string(APPEND interface_keys
    "                <RegistryValue Root=\"HKLM\" Key=\"Software\\Classes\\${key}\"${named}\n"
    "                               Type=\"string\" Value=\"${value}\"/>\n")
  set(interface_keys "${interface_keys}" PARENT_SCOPE)
endfunction()
foreach(pair "${interface_id};_CHyperlinks" "${earlier_interface_id};_CHyperlinks_v0")
  list(GET pair 0 iid)
  list(GET pair 1 name)
  tsq_msi_value("Interface\\${iid}" "" ${name})
  foreach(stub ProxyStubClsid ProxyStubClsid32)
    tsq_msi_value("Interface\\${iid}\\${stub}" "" "{00020424-0000-0000-C000-000000000046}")
  endforeach()
  tsq_msi_value("Interface\\${iid}\\TypeLib" "" "${TSQ_LIBID}")
  tsq_msi_value("Interface\\${iid}\\TypeLib" Version 1.1)
endforeach()
set(TSQ_MSI_INTERFACES_32 "${interface_keys}")
# The 64-bit package writes them in the 64-bit view too.
set(TSQ_MSI_INTERFACES_64_COMPONENT "")
set(TSQ_MSI_INTERFACES_64_REF "")
if(TSQ_MSI_WIN64)
  set(TSQ_MSI_INTERFACES_64_COMPONENT
    "              <Component Id=\"Interfaces64\" Guid=\"${interfaces_64_guid}\" Win64=\"yes\">\n"
    "${interface_keys}"
    "              </Component>")
  string(REPLACE ";" "" TSQ_MSI_INTERFACES_64_COMPONENT "${TSQ_MSI_INTERFACES_64_COMPONENT}")
  set(TSQ_MSI_INTERFACES_64_REF "      <ComponentRef Id=\"Interfaces64\"/>")
endif()
string(REPLACE ";" "" TSQ_MSI_INTERFACES_32 "${TSQ_MSI_INTERFACES_32}")

set(package_folder ${CMAKE_BINARY_DIR}/package)
# The package's files are found relative to the package folder.
set(TSQ_MSI_STAGE ${package_folder}/stage)

# The DLLs in the stage folder: the server stripped, its debug information
# beside the packages.
set(debug_file ${package_folder}/tsqHyperlinks412.dll.debug)
set(stage_commands COMMAND ${CMAKE_COMMAND} -E make_directory ${TSQ_MSI_STAGE}
  COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:tsq_com_server> ${debug_file}
  COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=${debug_file}
          $<TARGET_FILE:tsq_com_server> ${TSQ_MSI_STAGE}/tsqHyperlinks412.dll)
# The language libraries hold resources only, no code nor debug information.
get_property(language_libraries GLOBAL PROPERTY TSQ_LANGUAGE_LIBRARIES)
foreach(dll ${language_libraries})
  list(APPEND stage_commands
       COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${dll}> ${TSQ_MSI_STAGE}/)
endforeach()
set(dlls tsq_com_server ${language_libraries})
add_custom_command(
  OUTPUT ${debug_file} ${TSQ_MSI_STAGE}/tsqHyperlinks412.dll
  ${stage_commands}
  DEPENDS ${dlls} VERBATIM
  COMMENT "The DLLs of the Windows Installer packages, the server's debug information split off")

# Two packages: for the user (the default one, tsqHyperlinks412-VERSION-
# ARCH.msi) and for the machine (...-ARCH-machine.msi, ALLUSERS=1 in its
# own properties). Each has a product code of its own per version, so that
# a build of the same version removes (msiexec /x) what another installed.
set(TSQ_WINDOWS_PACKAGES "")
foreach(scope user machine)
  set(name tsqHyperlinks412-${PROJECT_VERSION}-${TSQ_MSI_ARCH})
  set(TSQ_MSI_ALL_USERS "")
  if(scope STREQUAL "machine")
    set(name ${name}-machine)
    set(TSQ_MSI_ALL_USERS "\n    <Property Id=\"ALLUSERS\" Value=\"1\"/>")
  endif()
  string(UUID TSQ_MSI_PRODUCT_CODE NAMESPACE ${TSQ_MSI_UPGRADE_CODE}
         NAME "${PROJECT_VERSION}-${TSQ_MSI_ARCH}-${scope}" TYPE SHA1 UPPER)
  set(package ${package_folder}/${name}.msi)
  set(source ${package_folder}/${name}.wxs)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/hyperlinks.wxs.in ${source} @ONLY)
  add_custom_command(
    OUTPUT ${package}
    COMMAND ${TSQ_WIXL} -a ${TSQ_MSI_ARCH} -o ${package} ${source}
    # Every registry row goes to the user's or the machine's keys as the
    # installation is (root -1: HKEY_CURRENT_USER, or HKEY_LOCAL_MACHINE
    # with ALLUSERS=1). wixl writes its name for that root, HKMU, as 4,
    # which Windows Installer does not know; so the rows are written for
    # the machine and their root is set here.
    COMMAND ${TSQ_MSIBUILD} ${package} -q "UPDATE Registry SET Root = -1 WHERE Root = 2"
    # wixl removes a folder only where its component is: the two folders
    # above the installation folder are named here.
    COMMAND ${TSQ_MSIBUILD} ${package} -q
            "UPDATE RemoveFile SET DirProperty = 'CompanyFolder' WHERE FileKey = 'RemoveCompanyFolder'"
    COMMAND ${TSQ_MSIBUILD} ${package} -q
            "UPDATE RemoveFile SET DirProperty = 'UserPrograms' WHERE FileKey = 'RemoveProgramsFolder'"
    DEPENDS ${TSQ_MSI_STAGE}/tsqHyperlinks412.dll ${source}
            ${PROJECT_SOURCE_DIR}/packaging/windows/hyperlinks.wxs.in
    WORKING_DIRECTORY ${package_folder} VERBATIM
    COMMENT "Windows Installer package ${package}")
  list(APPEND TSQ_WINDOWS_PACKAGES ${package})
endforeach()
add_custom_target(tsq_windows_package ALL DEPENDS ${TSQ_WINDOWS_PACKAGES})
set(TSQ_WINDOWS_PACKAGES ${TSQ_WINDOWS_PACKAGES} PARENT_SCOPE)
