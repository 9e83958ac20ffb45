#pragma once
// TEmpresaConfiguracao: the per-company configuration. One row per company in
// `empresa_configuracao`, one JSON text per section column; `Ler` reads the whole row or the
// columns of one document kind into section objects, `MontaJsonSecao` produces a column's text and
// `Salva` writes the columns produced, refusing when the row changed since it was read.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/configuracao/SecoesConfiguracao.h"
#include "core/data/ClasseBase.h"

namespace qv::data {
class DataSet;
}

namespace qv::app {

enum TpDoc {
  tpDocNFE,
  tpDocNFSE,
  tpDocCTE,
  tpDocMDFE,
  tpDocCTEOS,
  tpDocEMAIL,
  tpDocSPED,
  tpDocCERTIFICADO,
  tpDocPROXY,
  tpDocMANIFESTO,
  tpDocPEDIDO,
  tpDocCONTROLEVIAGENS,
  tpDocTODOS,
  tpDocComissao,
  tpDocOrdemServico,
  tpDocConsignacao,
  tpDocFormaPagamentoMervoPdv,
  tpDocTitulosReceber,
  tpDocPicPay,
  tpDocOrcamento,
  tpDocIMendes,
  tpDocTray,
  tpDocEntradaNota,
  tpDocChequePagar,
  tpDocTitulosPagar,
  tpDocRomaneio,
};

// The stored sections in the order `Ler` handles their columns:
// X(property, class, column, TpDoc that reads it alone (-1: none), old rows kept single backslashes).
#define QV_SECOES_DA_LINHA(X)                                                                          \
  X(Certificado, TConfiguracaoCertificado, "CERTIFICADO", -1, false)                                   \
  X(Proxy, TConfiguracaoProxy, "PROXY", -1, false)                                                     \
  X(Email, TConfiguracaoEmail, "EMAIL", tpDocEMAIL, false)                                             \
  X(CTe, TConfiguracaoCTe, "CTE", tpDocCTE, true)                                                      \
  X(CTeOS, TConfiguracaoCTeOS, "CTEOS", tpDocCTEOS, true)                                              \
  X(Manifesto, TConfiguracaoMANIFESTO, "MANIFESTO", tpDocMANIFESTO, false)                             \
  X(MDFe, TConfiguracaoMDFE, "MDFE", tpDocMDFE, true)                                                  \
  X(NFe, TConfiguracaoNFE, "NFE", tpDocNFE, true)                                                      \
  X(NFSe, TConfiguracaoNFSE, "NFSE", tpDocNFSE, true)                                                  \
  X(Sped, TConfiguracaoSped, "SPEDFISCAL", tpDocSPED, false)                                           \
  X(Pedido, TConfiguracaoPEDIDO, "PEDIDO", tpDocPEDIDO, true)                                          \
  X(ControleViagens, TConfiguracaoCONTROLEVIAGENS, "CONTROLEVIAGENS", tpDocCONTROLEVIAGENS, true)      \
  X(Comissao, TConfiguracaoComissao, "COMISSAO", tpDocComissao, true)                                  \
  X(OrdemServico, TConfiguracaoOrdemServico, "ORDEMSERVICO", tpDocOrdemServico, true)                  \
  X(Consignacao, TConfiguracaoConsignacao, "CONSIGNACAO", tpDocConsignacao, true)                      \
  X(FormaPagamentoMervoPdv, TConfiguracaoFormaPagamentoMervoPdv, "FORMAPAGMERVOPDV",                   \
    tpDocFormaPagamentoMervoPdv, true)                                                                 \
  X(TituloReceber, TConfiguracaoTituloReceber, "TITULORECEBER", tpDocTitulosReceber, true)             \
  X(TituloPagar, TConfiguracaoTituloPagar, "TITULOPAGAR", tpDocTitulosPagar, true)                     \
  X(PicPay, TConfiguracaoPicPay, "PICPAY", tpDocPicPay, true)                                          \
  X(Imendes, TConfiguracaoImendes, "IMENDES", tpDocIMendes, true)                                      \
  X(Orcamento, TConfiguracaoOrcamento, "ORCAMENTO", tpDocOrcamento, true)                              \
  X(Tray, TConfiguracaoTray, "TRAY", tpDocTray, true)                                                  \
  X(ChequePagar, TConfiguracaoChequePagar, "CHEQUEPAGAR", tpDocChequePagar, true)                      \
  X(EntradaNota, TConfiguracaoEntradaNota, "ENTRADANOTA", tpDocEntradaNota, true)                      \
  X(Tovanel, TConfiguracaoTovanel, "TOVANEL", -1, true)                                                \
  X(Romaneio, TConfiguracaoRomaneio, "ROMANEIO", tpDocRomaneio, true)

class TEmpresaConfiguracao : public qv::core::TClasseBase {
 public:
  // Every section at its defaults. The NF-C-e default depends on the logged company.
  TEmpresaConfiguracao();
  ~TEmpresaConfiguracao() override;

  // The row's key, 0 until a row was read; the company whose row was asked for.
  std::int64_t Codigo() const { return codigo_; }
  std::int64_t Empresa() const { return empresa_; }

  // Reads the row of `pEmpresa` restricted to the columns of `pDocumento` and replaces the sections
  // whose column holds a text; a column it reads is no longer pending. No row: only `Empresa` changes. A column that is neither a JSON
  // object nor the Base64 text of one raises AppError and nothing changes.
  // The row is read once per session and kept: a later read sends nothing while the row's version,
  // which every read request of the session brings along, said it had not changed at the last answer
  // (of this action or an earlier one) and no write of this session has touched it since.
  void Ler(std::int64_t pEmpresa, TpDoc pDocumento);
  // Drops every kept row (a new login, a test that changes the rows behind the program's back).
  static void EsqueceGuardadas();

  // The columns a document kind reads (tpDocTODOS: every stored column).
  static std::vector<std::string> ColunasDoDocumento(TpDoc pDocumento);
  // The stored column names, in `Ler` order.
  static const std::vector<std::string>& Colunas();

  // The section writer: posts the dataset if it is being edited, then sets the column's text to a
  // JSON object of the non-null fields (tag 1: compressed); secrets are encrypted. With `numeros`
  // the dataset's whole and real fields are written as JSON numbers, as the SPED options are.
  void MontaJsonSecao(qv::data::DataSet& ds, std::string_view coluna, bool numeros = false);
  // The same from the section object this configuration holds for the column.
  void MontaJsonSecao(std::string_view coluna);
  // Columns set by MontaJsonSecao and not saved yet.
  const std::vector<std::string>& ColunasPendentes() const { return pendentes_; }

  // Writes the pending columns: inserts the company's row when reading found none, otherwise
  // updates them on the row that was read, provided none of them changed since it was read (another
  // workstation's save raises "A configuração da empresa foi alterada em outra estação..."). Joins
  // the calling thread's batch when one is open; otherwise commits its own and reads the key back.
  void Salva();

  // A section was read holding an old clear secret (the next save of that column encrypts it).
  bool PossuiSegredoEmClaro() const;
  // Stores again, encrypted, every section read with an old clear secret.
  void CifraSegredosEmClaro();

  // Empties the open dataset and appends one row with the Tovanel section's like-named fields.
  void TovanelToClientDataSet(qv::data::DataSet& pClientDataSet) const;

  // The insert of this row keeps the company the writer set.
  void AntesDeInserir() override {}

#define QV_EMPRESACONFIG_ACESSOR(Prop, Classe, Coluna, Doc, Dobra) \
  Classe& Prop() { return Secao<Classe>(Coluna); }                 \
  const Classe& Prop() const { return Secao<Classe>(Coluna); }     \
  void Set##Prop(std::unique_ptr<Classe> s) { TrocaSecao(Coluna, std::move(s)); }
  QV_SECOES_DA_LINHA(QV_EMPRESACONFIG_ACESSOR)
#undef QV_EMPRESACONFIG_ACESSOR

  TConfiguracaoNFCE& NFCe() { return *nfce_; }
  const TConfiguracaoNFCE& NFCe() const { return *nfce_; }
  TVersaoAuxiliares& VersaoAuxiliares() { return versaoAuxiliares_; }
  const TVersaoAuxiliares& VersaoAuxiliares() const { return versaoAuxiliares_; }

  // The section of a stored column; nullptr for an unknown column.
  TSecaoConfiguracao* SecaoDaColuna(std::string_view coluna);

 private:
  template <class T>
  T& Secao(std::string_view coluna) const {
    return static_cast<T&>(*secoes_.at(IndiceColuna(coluna)));
  }
  static std::size_t IndiceColuna(std::string_view coluna);
  void TrocaSecao(std::string_view coluna, std::unique_ptr<TSecaoConfiguracao> s);
  void MarcaPendente(std::string_view coluna, std::string texto);

  std::int64_t codigo_ = 0;
  std::int64_t empresa_ = 0;
  bool lida_ = false;
  std::vector<std::unique_ptr<TSecaoConfiguracao>> secoes_;  // by stored column
  std::unique_ptr<TConfiguracaoNFCE> nfce_;
  TVersaoAuxiliares versaoAuxiliares_;
  std::map<std::string, std::string> lidos_;  // column -> text as read
  std::vector<std::string> pendentes_;
};

}  // namespace qv::app
