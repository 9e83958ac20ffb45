#pragma once
// Banco Original (212), in CNAB 400: the modulo-10 nosso-número digit over agency, wallet and number, the
// barcode with its operation, the company code of its files, the detail with its message record, its return
// reader and its occurrence and reason texts.

#include <optional>

#include "bankslips/BancoClass.h"

namespace qv::boleto {

// Banco Original's occurrence and reason tables, which Industrial do Brasil words alike.
namespace original {
TTipoOcorrencia CodOcorrenciaToTipo(int codigo);
// The kind's text, "Outras ocorrências" for a kind without one.
std::string TipoOcorrenciaToDescricao(TTipoOcorrencia tipo);
// The reason of a write-off, instruction or entry refused: digits matched by their number, letters exactly,
// else the code and " - Outros motivos"; empty for other kinds.
std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, std::string_view codigo);
// Column 108 of a detail as the title's characteristic, nothing for a digit without one; raises naming the
// line when it is no digit.
std::optional<TCaracTitulo> CaracTitulo(std::string_view linha, std::size_t numeroLinha);
}  // namespace original

class TBancoOriginal : public TBancoClass {
 public:
  explicit TBancoOriginal(TBancoBoleto& owner);

  std::string GetLocalPagamento() const override;
  std::string CalcularDigitoVerificador(const TTitulo& titulo) override;
  std::string TipoOcorrenciaToDescricao(TTipoOcorrencia tipo) const override;
  TTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
  using TBancoClass::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, std::string_view codigo) const override;
  std::string DefineCampoLivreCodigoBarras(const TTitulo& titulo) override;
  // Refuses a title without a nosso número.
  std::string MontarCodigoBarras(const TTitulo& titulo) override;
  std::string MontarCampoNossoNumero(const TTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TTitulo& titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) override;
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  // The message record (type "20") of messages 1 to 5, when any is given.
  void RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                               std::vector<std::string>& registros) override;
  void LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) override;
  // Column 108 must be a digit: the title's characteristic.
  void ConfereDetalheRetorno400(std::string_view linha, std::size_t numeroLinha) const override;
  // The characteristic, the reasons of a refusal and the species.
  void LerDetalheRetorno400(std::string_view header, std::string_view linha, TTitulo& titulo) override;

 private:
  // "090" + agency (4) + agency digit (1) + operation (7).
  std::string MontarCodigoEmpresa() const;
};

}  // namespace qv::boleto
