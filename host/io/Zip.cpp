#include "host/io/Zip.h"

#include <zip.h>

#include <cstdio>
#include <memory>

#include "host/io/Files.h"

namespace host {
namespace {

std::string Reason(int code) {
  switch (code) {
    case ZIP_ER_NOPASSWD: return "the archive needs a password";
    case ZIP_ER_WRONGPASSWD: return "wrong password";
    case ZIP_ER_NOZIP: return "not a zip archive";
    case ZIP_ER_INCONS: return "inconsistent zip archive";
    case ZIP_ER_CRC: return "checksum mismatch (wrong password or damaged archive)";
    case ZIP_ER_COMPNOTSUPP: return "compression method not supported";
    case ZIP_ER_ENCRNOTSUPP: return "encryption method not supported";
    case ZIP_ER_EOF: return "unexpected end of archive";
    default: {
      zip_error_t error;
      zip_error_init_with_code(&error, code);
      // Copied before zip_error_fini, which frees the text that libzip returned.
      std::string text = zip_error_strerror(&error);
      zip_error_fini(&error);
      return text;
    }
  }
}

// The reason of a libzip error with its detail (the system's or zlib's), as libzip words it for
// codes without a plainer text here.
std::string Reason(const zip_error_t* error) {
  const int code = zip_error_code_zip(error);
  if (code == ZIP_ER_ZLIB || code == ZIP_ER_WRITE || code == ZIP_ER_READ || code == ZIP_ER_TMPOPEN) {
    // Works on a local error because zip_error_strerror stores its text in the struct it is given,
    // and the caller's is const. Carrying sys_err over is what adds the detail to the message.
    zip_error_t copy;
    zip_error_init_with_code(&copy, code);
    copy.sys_err = error->sys_err;
    std::string text = zip_error_strerror(&copy);
    zip_error_fini(&copy);
    return text;
  }
  return Reason(code);
}

struct ArchiveCloser {
  // Discards rather than closes, so an early return drops pending changes instead of writing them.
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct FileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

}  // namespace

std::optional<std::vector<std::uint8_t>> Zip::ReadFirstEntry(std::span<const std::uint8_t> archive,
                                                             std::string_view password, std::string& error) {
  zip_error_t zerr;
  zip_error_init(&zerr);
  // The 0 tells libzip not to free the buffer. It is not copied either, so the caller's bytes must
  // stay valid until the archive is discarded at return.
  zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &zerr);
  if (!source) {
    error = Reason(zip_error_code_zip(&zerr));
    zip_error_fini(&zerr);
    return std::nullopt;
  }
  std::unique_ptr<zip_t, ArchiveCloser> zip(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zerr));
  if (!zip) {
    // The failed open did not take the source, so it is freed here; after a successful open the
    // archive owns it.
    zip_source_free(source);
    error = archive.empty() ? "empty file" : Reason(zip_error_code_zip(&zerr));
    zip_error_fini(&zerr);
    return std::nullopt;
  }
  zip_error_fini(&zerr);
  if (zip_get_num_entries(zip.get(), 0) <= 0) {
    error = "the archive has no entry";
    return std::nullopt;
  }
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(zip.get(), 0, 0, &stat) != 0) {
    error = Reason(zip_error_code_zip(zip_get_error(zip.get())));
    return std::nullopt;
  }
  // Refuses early on the size the archive declares. That size may be absent or wrong, so the read
  // loop applies the same limit to the bytes it really gets.
  if ((stat.valid & ZIP_STAT_SIZE) && stat.size > kMaxEntrySize) {
    error = "the first entry is larger than " + std::to_string(kMaxEntrySize) + " bytes";
    return std::nullopt;
  }
  // libzip leaks when opening an entry whose method it cannot handle fails, so refuse those first.
  if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE &&
      !zip_encryption_method_supported(stat.encryption_method, 0)) {
    error = Reason(ZIP_ER_ENCRNOTSUPP);
    return std::nullopt;
  }
  if ((stat.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(stat.comp_method, 0)) {
    error = Reason(ZIP_ER_COMPNOTSUPP);
    return std::nullopt;
  }
  // A string_view need not end in a null character, which libzip's C string parameter requires.
  const std::string pass(password);
  // Declared after zip so that it is destroyed first, closing the entry before its archive is
  // discarded. A null password falls back on the archive's default, and none is set here, so an
  // encrypted entry fails to open.
  std::unique_ptr<zip_file_t, FileCloser> file(
      zip_fopen_index_encrypted(zip.get(), 0, 0, pass.empty() ? nullptr : pass.c_str()));
  if (!file) {
    error = Reason(zip_error_code_zip(zip_get_error(zip.get())));
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[2048];
  for (;;) {
    const zip_int64_t n = zip_fread(file.get(), buffer, sizeof buffer);
    // Damage inside the data shows up here, and so can a wrong password: the traditional
    // encryption has only a short check at opening, which some wrong passwords pass. Decryption
    // then yields garbage that fails in zlib or at the checksum.
    if (n < 0) {
      error = Reason(zip_file_get_error(file.get()));
      return std::nullopt;
    }
    if (n == 0) break;
    // Tested before the append, so the vector never grows past the limit; an entry of exactly
    // kMaxEntrySize bytes still passes.
    if (bytes.size() + static_cast<std::size_t>(n) > kMaxEntrySize) {
      error = "the first entry is larger than " + std::to_string(kMaxEntrySize) + " bytes";
      return std::nullopt;
    }
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  return bytes;
}

std::optional<std::vector<std::uint8_t>> Zip::BuildSingleEntry(std::string_view entryName,
                                                               std::span<const std::uint8_t> data,
                                                               std::string_view password, std::string& error,
                                                               int compressionLevel) {
  zip_error_t zerr;
  zip_error_init(&zerr);
  // The archive is built in memory; the source outlives the archive so its bytes can be read back.
  zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &zerr);
  if (!out) {
    error = Reason(&zerr);
    zip_error_fini(&zerr);
    return std::nullopt;
  }
  std::unique_ptr<zip_source_t, decltype(&zip_source_free)> keep(out, &zip_source_free);
  std::unique_ptr<zip_t, ArchiveCloser> zip(zip_open_from_source(out, ZIP_TRUNCATE, &zerr));
  if (!zip) {
    error = Reason(&zerr);
    zip_error_fini(&zerr);
    return std::nullopt;
  }
  zip_error_fini(&zerr);
  zip_source_keep(out);
  zip_source_t* source = zip_source_buffer(zip.get(), data.data(), data.size(), 0);
  if (!source) {
    error = Reason(zip_get_error(zip.get()));
    return std::nullopt;
  }
  const std::string name(entryName);
  const zip_int64_t index = zip_file_add(zip.get(), name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    zip_source_free(source);
    error = Reason(zip_get_error(zip.get()));
    return std::nullopt;
  }
  if (compressionLevel > 0 && zip_set_file_compression(zip.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
                                                       static_cast<zip_uint32_t>(compressionLevel)) != 0) {
    error = Reason(zip_get_error(zip.get()));
    return std::nullopt;
  }
  if (!password.empty()) {
    const std::string pass(password);
    if (zip_file_set_encryption(zip.get(), static_cast<zip_uint64_t>(index), ZIP_EM_TRAD_PKWARE, pass.c_str()) != 0) {
      error = Reason(zip_get_error(zip.get()));
      return std::nullopt;
    }
  }
  if (zip_close(zip.get()) != 0) {
    error = Reason(zip_get_error(zip.get()));
    return std::nullopt;
  }
  zip.release();
  std::vector<std::uint8_t> bytes;
  if (zip_source_open(out) != 0) {
    error = Reason(zip_source_error(out));
    return std::nullopt;
  }
  std::uint8_t buffer[4096];
  for (zip_int64_t n; (n = zip_source_read(out, buffer, sizeof buffer)) > 0;)
    bytes.insert(bytes.end(), buffer, buffer + n);
  zip_source_close(out);
  return bytes;
}

bool Zip::WriteSingleEntry(const std::filesystem::path& file, std::string_view entryName,
                           std::span<const std::uint8_t> data, std::string_view password, std::string& error) {
  // Kept apart from error so that the file name can be put in front.
  std::string reason;
  const auto bytes = BuildSingleEntry(entryName, data, password, reason);
  if (!bytes) {
    error = file.string() + ": " + reason;
    return false;
  }
  return files::WriteFileAtomic(file, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                                error);
}

}  // namespace host
