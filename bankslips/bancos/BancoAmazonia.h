#pragma once
// Banco da Amazônia (003). The nosso número's length follows the wallet and the agreement (20 for wallet 001,
// 16 for agreements of four digits, else 10), its digit weighs the first eleven characters with a fixed weight
// string ("X" for remainder 1), and remittances are CNAB 240 only, named after the bank's file exchange. Its
// returns read as Banco do Brasil's, with Banco do Brasil's reason lists.

#include "bankslips/BancoClass.h"
#include "bankslips/bancos/ColunasBB400.h"

namespace qv::boleto {

class TBancoAmazonia : public TBancoRetorno400BB {
 public:
  explicit TBancoAmazonia(TBancoBoleto& owner);

  std::string CalcularDigitoVerificador(const TTitulo& titulo) override;
  int CalcularTamMaximoNossoNumero(std::string_view carteira, std::string_view nossoNumero = {},
                                   std::string_view convenio = {}) override;
  std::string TipoOcorrenciaToDescricao(TTipoOcorrencia tipo) const override;
  TTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
  std::string TipoOcorrenciaToCod(TTipoOcorrencia tipo) const override;
  using TBancoClass::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const override;
  std::string MontarCodigoBarras(const TTitulo& titulo) override;
  std::string MontarCampoNossoNumero(const TTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TTitulo& titulo) override;
  // The species by the bank's codes.
  void PreparaSegmentos240(TTitulo& titulo) override;
  // Banco do Brasil's movement codes.
  std::string MovimentoSegmentos240(const TTitulo& titulo) const override;
  // The fields of its segments no column kind says.
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  TContagem240 ContagemTrailer240(const std::vector<std::string>& ARemessa) override;
  // Banco do Brasil's return layouts.
  // Segments T and U.
  void LerHeaderRetorno240(std::string_view header, std::string_view lote) override;
  void LerSegmentoT240(std::string_view linha, TTitulo& titulo) override;
  // "VAN_AMZ" + date + code + layout, with the first free counter from ".001" as its extension.
  std::string CalcularNomeArquivoRemessa() const override;

  // The title's number padded to its wallet's length: blanks on the right for wallet 001, zeros otherwise.
  std::string MontarNossoNumeroCarteira(const TTitulo& titulo);
  // The remainder of the first eleven characters weighed 7, 8, 9, 2 ... 9.
  static std::string Modulo11NossoNumero(std::string_view texto);
};

}  // namespace qv::boleto
