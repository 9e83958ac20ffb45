#pragma once
// Banco Daycoval (707): nosso-número digit modulo 10 over agency, wallet and number (wallet and number for
// Itaú's seventeen wallets), the barcode of agency, wallet, operation and nosso número, and its CNAB 400 file:
// detail by batch layout version, message record, NF-e records three to a line, and its return reader.

#include "bankslips/BancoClass.h"

namespace qv::boleto {

namespace daycoval {
// The NF-e records (type 4) of a title, three invoices to a line, numbered from `sequencia` + 1; Pine writes
// them alike.
std::vector<std::string> RegistrosNFe(const TTitulo& titulo, int sequencia);
// The CNAB 400 header columns these banks share: the beneficiary's code as text and the day it is written.
extern const std::span<const TColunaHeader400> kColunasHeader400;
}  // namespace daycoval

class TBancoDaycoval : public TBancoClass {
 public:
  explicit TBancoDaycoval(TBancoBoleto& owner);

  std::string GetLocalPagamento() const override;
  std::string DefineComposicaoNossoNumero(const TTitulo& titulo) const override;
  std::string MontaInstrucoesCNAB400(const TTitulo& titulo, int nrRegistro) override;
  int DefinePosicaoNossoNumeroRetorno() const override;
  int DefineTamanhoNossoNumeroRetorno() const override;
  void DefineRejeicaoComplementoRetorno(std::string_view linha, TTitulo& titulo) override;
  std::string CalcularDigitoVerificador(const TTitulo& titulo) override;
  std::string TipoOcorrenciaToDescricao(TTipoOcorrencia tipo) const override;
  TTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
  std::string TipoOcorrenciaToCod(TTipoOcorrencia tipo) const override;
  using TBancoClass::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, std::string_view codigo) const override;
  // Agency, wallet and operation of 4, 3 and 7 digits, the nosso número and its digit; refused otherwise.
  std::string DefineCampoLivreCodigoBarras(const TTitulo& titulo) override;
  std::string MontarCampoNossoNumero(const TTitulo& titulo) override;
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  void RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                               std::vector<std::string>& registros) override;
  void LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) override;
  // The nosso número where the bank puts it, the correspondent's, the title's kind and the complements.
  void LerDetalheRetorno400(std::string_view header, std::string_view linha, TTitulo& titulo) override;
  // The component's name, or the prefix ("2HQ" when none) + ddmm + the first free counter + ".txt".
  std::string CalcularNomeArquivoRemessa() const override;

 protected:
  // The nosso número in ten digits.
  std::string NossoNumero10(const TTitulo& titulo) const;
};

}  // namespace qv::boleto
