#pragma once
// CrediSIS (097). The nosso número of six digits weighs 2 to 9 (remainder 0 prints "1", 1 prints "0") and the
// printed field joins bank, digit, agency, agreement and number; CNAB 240 writes P, Q and R for every title and
// CNAB 400 follows Banco do Brasil's layouts of six- and seven-character agreements, readers included.

#include "bankslips/BancoClass.h"
#include "bankslips/bancos/ColunasBB400.h"

namespace qv::boleto {

class TBancoCredisis : public TBancoRetorno400BB {
 public:
  explicit TBancoCredisis(TBancoBoleto& owner);

  std::string CalcularDigitoVerificador(const TTitulo& titulo) override;
  std::string TipoOcorrenciaToDescricao(TTipoOcorrencia tipo) const override;
  TTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
  std::string TipoOcorrenciaToCod(TTipoOcorrencia tipo) const override;
  using TBancoClass::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const override;
  std::string MontarCodigoBarras(const TTitulo& titulo) override;
  std::string MontarCampoNossoNumero(const TTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TTitulo& titulo) override;
  std::string MontarCampoCarteira(const TTitulo& titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) override;
  // The title's fields of Banco do Brasil's detail, its instructions fitted to its protest; a wallet that is no
  // number is refused.
  void PreparaDetalhe400(TTitulo& titulo) override;
  std::span<const TColunaDetalhe400> ColunasDetalhe400DoTitulo(const TTitulo& titulo) const override;
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  // The fine record that follows every detail.
  void RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                               std::vector<std::string>& registros) override;
  // Segments P, Q and R, under the bank's own movement codes.
  std::string MovimentoSegmentos240(const TTitulo& titulo) const override;
  // The species by the bank's CNAB 240 codes.
  void PreparaSegmentos240(TTitulo& titulo) override;
  // Banco do Brasil's return layouts.
  // FEBRABAN's segments T and U; the agreement, agency and account of the header, the nosso número at 52-57.
  void LerHeaderRetorno240(std::string_view header, std::string_view lote) override;
  void LerSegmentoT240(std::string_view linha, TTitulo& titulo) override;

  // The CNAB 400 nosso número, composed from the agreement as Banco do Brasil composes it.
  std::string MontarNossoNumeroConvenio(const TTitulo& titulo);

 private:
  TDetalhe400BB fDetalhe400;
};

}  // namespace qv::boleto
