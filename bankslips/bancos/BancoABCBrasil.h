#pragma once
// Banco ABC Brasil (246): a nosso-número digit modulo 10 over agency, wallet and number, a free field of agency,
// wallet, operation and nosso número; CNAB 240 with segments P, Q, R and S for every title, Y-52 for its NF-e and
// lot totals per title characteristic; CNAB 400 with the final-beneficiary, message and NF-e records after the
// detail; both return readers and the bank's code tables.

#include "bankslips/BancoClass.h"
#include "platform/data/Currency.h"

namespace qv::boleto {

class TBancoABCBrasil : public TBancoClass {
 public:
  explicit TBancoABCBrasil(TBancoBoleto& owner);

  std::string GetLocalPagamento() const override;
  // Agency, wallet and operation of 4, 3 and 7 digits, the nosso número in 10 and its digit.
  std::string DefineCampoLivreCodigoBarras(const TTitulo& titulo) override;
  // Modulo 10 of weights 2 and 1 over agency, wallet and the nosso número in ten digits.
  std::string CalcularDigitoVerificador(const TTitulo& titulo) override;
  // Through the bank's occurrence tables; a kind it does not name back is refused.
  std::string TipoOcorrenciaToDescricao(TTipoOcorrencia tipo) const override;
  std::string TipoOcorrenciaToCod(TTipoOcorrencia tipo) const override;
  using TBancoClass::CodMotivoRejeicaoToDescricao;
  // The reason table chosen by the occurrence's code: rejections, fees, or liquidation and write-off channels.
  std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, std::string_view codigo) const override;
  // "00015/110/0000000001-4".
  std::string MontarCampoNossoNumero(const TTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TTitulo& titulo) override;
  // The lot's sequence and its counts and totals by characteristic start again.
  void IniciaRemessa240(int NumeroRemessa) override;
  // Industrial do Brasil's detail with ABC's own fields.
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  // The final-beneficiary, message and NF-e records the title asks for, after the detail.
  void RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                               std::vector<std::string>& registros) override;
  // Registers the beneficiary's wallet and the client's issue for good and stores the title's trimmed
  // protest and write-off instructions.
  std::string MovimentoSegmentos240(const TTitulo& titulo) const override;
  // The beneficiary as the bank takes it (registered, issued by the client) and the protest's and write-off's
  // codes checked and settled.
  void PreparaSegmentos240(TTitulo& titulo) override;
  // Segment Y only for a title with NF-e.
  bool SegmentoDoTitulo240(const TSegmento240& segmento, const TTitulo& titulo) const override;
  // The lot's counts and totals by the title's characteristic.
  void TituloEscrito240(const TTitulo& titulo, std::string_view letras) override;
  // The lot's records, and its titles and face values per characteristic, as Safra counts them.
  TContagem240 ContagemTrailer240(const std::vector<std::string>& ARemessa) override;
  void LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) override;
  // The title's kind at 108 must be a digit.
  void ConfereDetalheRetorno400(std::string_view linha, std::size_t numeroLinha) const override;
  // The refusal reasons, the species and the title's kind.
  void LerDetalheRetorno400(std::string_view header, std::string_view linha, TTitulo& titulo) override;
  [[noreturn]] void ArquivoDeOutroBanco240() const override;
  void LerHeaderRetorno240(std::string_view header, std::string_view lote) override;
  void LerSegmentoT240(std::string_view linha, TTitulo& titulo) override;

  // Record "5", when the guarantor has a CNPJ or CPF; empty otherwise.
  std::string MontarRegistroBeneficiarioFinal400(const TTitulo& titulo, int sequencia) const;
  // Record "20" of the first five lines of the title's informative text, else of its message; empty when both
  // are empty.
  std::string MontarRegistroMensagem400(const TTitulo& titulo, int sequencia) const;
  // Records "4", three NF-e to a record, numbered from `sequencia` + 1.
  std::vector<std::string> GerarRegistrosNFe(const TTitulo& titulo, int sequencia) const;

 private:
  // The fields of its CNAB 240 segments no column kind says.
  std::string CampoSegmento240(int campo, const TTitulo& titulo) const;
  // Titles and face values of the lot by characteristic: simple, linked, pledged, discounted.
  int fpQtdCobranca[4] = {};
  qv::data::Currency fpTotalCobranca[4];
};

}  // namespace qv::boleto
