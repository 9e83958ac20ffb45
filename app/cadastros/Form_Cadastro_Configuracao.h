#pragma once
// TForm_Cadastro_Configuracao ("Configurações por Modulo"): the per-company configuration of the
// logged company, one page per subject, each page a table of editors over the keys of its
// section. The companies of the network are listed; only the logged one may be saved. Saving
// writes the 24 sections the window shows (never SPEDFISCAL nor MANIFESTO) through the
// configuration store, which refuses when another workstation saved in between.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Tipos.h"
#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "platform/data/DataSet.h"

class QTabWidget;

namespace qv::app {

class TEmpresaConfiguracao;

// One page of the window: its caption and the stored sections it shows. `filtro` keeps only the
// keys that contain it (or, starting with "!", those that do not).
struct TPaginaConfiguracao {
  const char* legenda;
  std::vector<const char*> colunas;
  const char* filtro = nullptr;
};

// A reference to an entry of the financial chart of accounts kept as three fields of a section:
// identifier, dotted code and description, picked in the chart-of-accounts window of `tipo`
// ("E" inflows, "S" outflows).
struct TPlanoContaConfiguracao {
  const char* coluna;
  const char* identificador;
  const char* codigo;
  const char* descricao;
  const char* tipo;
};

class TForm_Cadastro_Configuracao : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_Configuracao(QWidget* parent = nullptr);
  ~TForm_Cadastro_Configuracao() override;

  // The pages in the window's order.
  static const std::vector<TPaginaConfiguracao>& Paginas();
  // The sections the save writes, in its order.
  static const std::vector<const char*>& SecoesGravadas();

  // Loads the configuration of the company of the current search row into the section records.
  void Editar() override;
  void Incluir() override;
  // The certificate picker over the store: the chosen serial number and expiry go to the
  // certificate section.
  void SelecionaCertificado();
  void Gravar() override;

  // The missing items of the Tovanel Pix page while "Pix integrado" is ticked, in their order;
  // empty when the page may be saved.
  static std::vector<std::string> ValidaTovanel(qv::data::DataSet& tovanel);
  // The provider's kinds of fine, interest, reduction and discount, refilled at each load.
  qv::data::DataSet cdsTipoMulta, cdsTipoJuros, cdsTipoReducao, cdsTipoDesconto;
  // The active accounts with a Pix key: CODIGO, DESCRICAO, CHAVE_PIX.
  qv::data::DataSet cdsContaPix;

  static const std::vector<TPlanoContaConfiguracao>& PlanosConta();
  // A fiscal page's environment set to homologation while the company already issued documents
  // (or voided numbers) of that kind in production: back to production, the choice disabled and
  // "Já existe documento emitido em produção!" shown. False in that case.
  bool VerificaDocumentoProducao(const std::string& coluna);
  // The Tovanel page's cost centre (or fee cost centre) of the typed code, or the search window
  // with the button; an active one of the company only; not found clears the whole reference.
  void BuscaCentroCusto(bool taxa, const qv::core::Variant& codigo, bool botao);
  // Opens the chart-of-accounts window (by name: it belongs to the finance module) for the member
  // and fills its triple with the choice, or clears it when nothing was chosen.
  void EscolhePlanoConta(const TPlanoContaConfiguracao& membro);
  // The folder chosen for the PDF files of a fiscal page ("CaminhoPDF", with a trailing separator).
  void EscolhePastaPDF(const std::string& coluna);

  // The record of a stored section (nullptr for a column the window does not write).
  qv::data::DataSet* Secao(const std::string& coluna);
  QTabWidget* PaginasConfiguracao() const { return paginas_; }

 private:
  void Salva();
  class Observador;
  std::map<std::string, std::unique_ptr<Observador>> observadores_;
  bool carregando_ = false;
  // The chosen receiving account's Pix key into `Chave`; false (key cleared, message shown) when
  // the account is not one of the Pix accounts and the integration is on.
  bool ChavePix();

  std::map<std::string, std::unique_ptr<qv::data::DataSet>> secoes_;
  std::unique_ptr<TEmpresaConfiguracao> configuracao_;
  std::int64_t empresa_ = 0;
  QTabWidget* paginas_ = nullptr;
};

}  // namespace qv::app
