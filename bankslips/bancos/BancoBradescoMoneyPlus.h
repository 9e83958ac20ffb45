#pragma once
// MoneyPlus (274): Bradesco's layouts under its own number. Bradesco's digit and free field, the engine's
// headers, trailers and readers around its own CNAB 400 detail (444 characters with an NF-e key, and in layout
// version 2 the first message line and a guarantor record) and CNAB 240 segments P, Q and R, with Uniprime's
// occurrence tables by layout and Sisprime's wording of the reasons.

#include "bankslips/BancoClass.h"
#include "bankslips/bancos/BancoBradesco.h"

namespace qv::boleto {

class TBancoBradescoMoneyPlus : public TBancoRegraBradesco {
 public:
  explicit TBancoBradescoMoneyPlus(TBancoBoleto& owner);

  std::string DefineCampoLivreCodigoBarras(const TTitulo& titulo) override;
  using TBancoClass::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const override;
  // The engine's readers word a numeric reason by its number; a code of letters has no text.
  std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, std::string_view codigo) const override;
  TTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
  std::string TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const override;
  // "1234 / 12345-6".
  std::string MontarCampoCodigoCedente(const TTitulo& titulo) override;
  // By layout version, 444 columns for a title with an NF-e key.
  std::span<const TColunaDetalhe400> ColunasDetalhe400DoTitulo(const TTitulo& titulo) const override;
  // The message record and, in layout version 2, the guarantor's record.
  void RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                               std::vector<std::string>& registros) override;
};

}  // namespace qv::boleto
