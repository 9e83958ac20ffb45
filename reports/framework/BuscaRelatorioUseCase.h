#pragma once
// TBuscaRelatorioUseCase: the client of the reports the maker's web API renders. Filters become
// query parameters (names and values percent-encoded, operator prefixes kept); Executar asks for
// the PDF with the session's bearer token, renewing the session on 401 or 403, up to five tries.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::core {
class TAuthorization;
}
namespace qv::data {
class Date;
class DateTime;
}  // namespace qv::data

namespace qv::reports {

// The bytes of a service's answer as the document the PDF view loads: an owned copy, read from its
// first byte.
class TRawBytesToStreamUseCase {
 public:
  static std::string executar(std::string_view pRawBytes) { return std::string(pRawBytes); }
};

class TBuscaRelatorioUseCase {
 public:
  // The program's session unless another is given.
  TBuscaRelatorioUseCase();
  explicit TBuscaRelatorioUseCase(qv::core::TAuthorization& sessao);

  TBuscaRelatorioUseCase& Equal(const std::string& pName, const std::string& pValue);
  TBuscaRelatorioUseCase& inFilter(const std::string& pName, const std::string& pValue);
  TBuscaRelatorioUseCase& inArray(const std::string& pName, const std::vector<std::string>& pValue);
  TBuscaRelatorioUseCase& ArrayString(const std::string& pName, const std::string& pValue);
  TBuscaRelatorioUseCase& Like(const std::string& pName, const std::string& pValue);
  // Whole days: from 00:00:00 of the start to 23:59:59 of the end.
  TBuscaRelatorioUseCase& Between(const std::string& pName, const qv::data::Date& pStart, const qv::data::Date& pEnd);
  TBuscaRelatorioUseCase& Between(const std::string& pName, const qv::data::DateTime& pStart,
                                  const qv::data::DateTime& pEnd);

  // The query string the filters make, without the "?".
  std::string Query() const;
  // The PDF's bytes; nothing when the service has no data ("Dados Insuficientes!" is shown).
  // Any other failure raises "Erro ao gerar relatório: " CR LF status " - " message.
  std::optional<std::string> Executar(const std::string& path);

 private:
  TBuscaRelatorioUseCase& Add(const std::string& name, const std::string& encodedValue);

  qv::core::TAuthorization& sessao_;
  std::vector<std::string> parametros_;
};

}  // namespace qv::reports
