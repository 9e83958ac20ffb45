#pragma once
// TForm_Cadastro_Configuracao ("Configurações por Módulo"): the per-company configuration of the
// logged company, one page per subject, each page built from the table of its editors (caption,
// group, kind, key, list). The companies of the network are listed; only the logged one may be
// saved. Saving writes the 24 sections the window shows (never SPEDFISCAL nor MANIFESTO) through
// the configuration store, which refuses when another workstation saved in between.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Tipos.h"
#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "platform/data/DataSet.h"

class QFormLayout;
class QLabel;
class QTabWidget;

namespace qv::app {

class TEmpresaConfiguracao;

// One page of the window: its caption and the stored sections its editors (Editores) write.
struct TPaginaConfiguracao {
  const char* legenda;
  std::vector<const char*> colunas;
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

// How an editor of a page edits its key.
enum class TEditorConfig {
  Texto, Maiusculas, Senha, Numero, Memo,
  Giro,        // a whole number with spin buttons, within the limits of LimitesGiro
  SN,          // check box over "S"/"N"
  Marca,       // check box over a boolean
  Escolha,     // a fixed choice list (ListasFixas)
  Lista,       // a list read from the registers when the window opens
  ListaLimpa,  // the same, with a button that leaves the key without value
  Codigo,      // a code look-up (Codigos): typed code or search window, description beside it
  Plano,       // a chart-of-accounts picker (PlanosConta)
  Pasta,       // the folder of the PDF files
  Certificado, // the certificate picker
  Envio,       // "Envio Simplificado": print and e-mail after sending
  CentroCustoTovanel,
  Assinatura,  // the consignment contract's signature picture, kept in the files bucket
};

// One editor of a page: its page, group (empty: none), caption, section, key and kind; `lista` names
// the list of a choice (for Maiusculas, a read-only key shown beside); `extra` a second key edited on
// the same line (a value beside its kind, a description beside its code).
struct TEditorConfiguracao {
  const char* pagina;
  const char* grupo;
  const char* legenda;
  const char* coluna;
  const char* chave;
  TEditorConfig tipo;
  const char* lista = nullptr;
  const char* extra = nullptr;
};

// A fixed choice list: stored value (text or number) and what the user sees.
struct TListaFixaConfiguracao {
  const char* nome;
  bool texto;
  std::vector<std::pair<const char*, const char*>> itens;
};

// A reference to another register kept as identifier, code and description of a section, looked up
// by the code the user types (`chaveCodigo` of `classe`) or in the search window. `limpaEmBranco`:
// Enter on an empty code clears the reference. Without `identificador` the code is the reference
// itself (a vehicle's plate): a cancelled search changes nothing and, without `mensagem`, a code that
// matches nothing empties the pair silently.
struct TCodigoConfiguracao {
  const char* coluna;
  const char* identificador;
  const char* codigo;
  const char* descricao;
  const char* classe;  // the mapped class, as `cria` makes it
  std::unique_ptr<qv::core::TClasseBase> (*cria)();
  const char* chaveCodigo;
  const char* propDescricao;
  bool limpaEmBranco;
  const char* mensagem;
};

class TForm_Cadastro_Configuracao : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_Configuracao(QWidget* parent = nullptr);
  ~TForm_Cadastro_Configuracao() override;
  // The logged company's CNPJ (the edited one's when the session has none).
  std::string CnpjLogado() const;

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
  static const std::vector<TEditorConfiguracao>& Editores();
  static const std::vector<TListaFixaConfiguracao>& ListasFixas();
  static const std::vector<TCodigoConfiguracao>& Codigos();
  // The stored text of "Envio Simplificado": ";" and the ticked items ("0" print, "1" e-mail)
  // joined by commas, empty when none is ticked.
  static std::string TextoEnvio(bool imprime, bool email);
  // The reference of `membro` for a typed code (or the search window with `botao`): filled from the
  // record found; cleared whole when the search is cancelled or the code matches nothing, the
  // latter raising "Atenção" and the member's message.
  void BuscaCodigo(const TCodigoConfiguracao& membro, const std::string& codigo, bool botao);
  // The ICMS groups of the freight pages, hidden for a company of tax regime 3.
  void ExibeGruposICMS();
  // The signature picture chosen for rental contracts: checked, sent to the files bucket and its
  // address stored only after a good upload.
  void EnviaAssinatura(const QString& arquivo);
  // Shows the stored signature (nothing when it cannot be fetched).
  void CarregaAssinatura();
  void AposPesquisar() override;
  // The lists the pages choose from, by name (CFOP, CST, SERVICO, fixed lists...).
  qv::data::DataSet* Lista(const std::string& nome);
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
  std::map<std::string, std::unique_ptr<qv::data::DataSet>> listas_;
  std::map<std::string, std::pair<QFormLayout*, QWidget*>> linhas_;
  void MostraLinha(const std::string& chave, bool mostra);
  void CriaListas();
  void ExibeCondicionais();
  // The hints of the CFOP and CST pictures: the description of the choice on their page.
  void AtualizaDicas();
  // The integrated insurer's login, password and ATM code as the chosen insurer uses them; `limpa`
  // empties those it does not use (a change of insurer, not a load).
  void Seguradora(bool limpa);
  // "Cadastro Fcp": the register of the transport FCP rates, modal until closed.
  void AbreCadastroFcp();
  // The company's own loyalty rules ("Cadastro de Fidelidade"), modal over this window.
  void btnCadastroFidelizacaoClick();
  // A register window of another module, by its class name, modal over this window until closed.
  void AbreCadastroModal(const char* nomeClasse);
  // Whether the CT-e page's chosen CST is 20, the only one with a base reduction.
  bool CstCte20();
  std::unique_ptr<TEmpresaConfiguracao> configuracao_;
  std::int64_t empresa_ = 0;
  QTabWidget* paginas_ = nullptr;
  QLabel* assinatura_ = nullptr;
};

}  // namespace qv::app
