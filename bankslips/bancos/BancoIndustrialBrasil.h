#pragma once
// Banco Industrial do Brasil (604), in CNAB 400: modulo-10 nosso-número digit over agency, wallet and number,
// the slip wallets 110 and 121 and their remittance codes 4 and 6, the barcode with the operation, the detail
// with its guarantor and NF-e records (Fibra's), its return reader, and Banco Original's tables.

#include <span>

#include "bankslips/BancoClass.h"

namespace qv::boleto {

class TCedente;
struct TLinhaEspecie;

namespace industrial {
// The fields of the CNAB 400 detail Industrial do Brasil shares with ABC Brasil: those both answer alike
// (Campo400), and those each bank gives (its code at 18-37, its number, movement and species).
enum class Campo {
  Inscricao = 1, Documento, CodigoMulta, ValorMulta, ComMulta, Carteira, Protesto, Pessoa, Nome, Endereco, Bairro,
  Cidade, UF, DiasProtesto,
  // Each bank's.
  Empresa, Numero, Movimento, Especie
};
// The detail, the guarantor's document in place of the beneficiary's when it has one, the fine, the wallet code
// 4 (110) or 6 (121), the protest days and the payer unaccented.
std::span<const TColunaDetalhe400> ColunasDetalhe400();
// The species codes of that detail.
extern const std::span<const TLinhaEspecie> kEspecies400;
std::string Campo400(Campo campo, const TCedente& cedente, const TTitulo& titulo);
// The final-beneficiary record "5" of a guarantor with a CNPJ or CPF, upper-cased; empty otherwise.
std::string BeneficiarioFinal400(const TTitulo& titulo, std::string_view id, std::int64_t sequencia);
}  // namespace industrial

class TBancoIndustrialBrasil : public TBancoClass {
 public:
  explicit TBancoIndustrialBrasil(TBancoBoleto& owner);

  std::string GetLocalPagamento() const override;
  std::string DefineCampoLivreCodigoBarras(const TTitulo& titulo) override;
  std::string CalcularDigitoVerificador(const TTitulo& titulo) override;
  std::string TipoOcorrenciaToDescricao(TTipoOcorrencia tipo) const override;
  TTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
  using TBancoClass::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, std::string_view codigo) const override;
  // Only wallets 110 and 121 print; another raises.
  std::string MontarCampoNossoNumero(const TTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TTitulo& titulo) override;
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  // The final-beneficiary record and the NF-e records after the detail.
  void RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                               std::vector<std::string>& registros) override;
  void LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) override;
  // Column 108 must be a digit: the title's characteristic.
  void ConfereDetalheRetorno400(std::string_view linha, std::size_t numeroLinha) const override;
  // The characteristic, the reasons of a refusal and the species.
  void LerDetalheRetorno400(std::string_view header, std::string_view linha, TTitulo& titulo) override;

  static std::string DefineCarteiraBoleto(const TTitulo& titulo);
};

}  // namespace qv::boleto
