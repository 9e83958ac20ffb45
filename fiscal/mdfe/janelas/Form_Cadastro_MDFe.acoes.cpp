// The MDF-e window's document actions: sending, contingency, validation, printing, files, status,
// closing, cancelling, the unclosed ones, the XML update and mail.
#include "fiscal/mdfe/janelas/Form_Cadastro_MDFe.comum.h"

#include "fiscal/mdfe/janelas/JanelasMDFe.h"
#include "platform/text/Inteiro.h"

namespace qv::mdfe {

// The window's names (its editors, Variant, the message kinds) stand once, in its shared header.
using namespace janela_mdfe;

// With no row on the list the status check is skipped and the base class decides what a delete
// means. With a row, a refusal has already been shown by ValidaStatus, so this only returns false.
bool TForm_Cadastro_MDFe::Excluir() {
  if (cdsPesquisa.Active() && !cdsPesquisa.IsEmpty() && !ValidaStatus()) return false;
  return TForm_heranca_cadastro_Ribbon::Excluir();
}

// Answers whether the selected manifest may still be changed, and shows the refusal itself, so
// callers just stop on false. An empty list, or a record that can't be read, leaves letra empty
// and counts as allowed; callers that need a record must check for one separately.
bool TForm_Cadastro_MDFe::ValidaStatus() {
  std::string letra;
  if (cdsPesquisa.Active() && !cdsPesquisa.IsEmpty()) {
    // Read with the record: another workstation may have sent it since the list was read.
    TMDFe m;
    if (m.Read(cdsPesquisa.FieldByName("CODIGO").AsString()))
      letra = qv::text::Maiusculas(std::string(qv::text::Apara(m.GetCampo("STATUS").AsString())));
  }
  // Four letters refuse: C, A, X and E. For example, a stored "A" picks the second text and the
  // method returns false, while "G", "N" or an empty status falls through to nullptr and returns
  // true.
  const char* recusa = letra == "C"   ? "Este MDF-e está Cancelado, não é possível realizar alterações."
                       : letra == "A" ? "Este MDF-e está Autorizado, não é possível realizar alterações. "
                       : letra == "X" ? "Este MDF-e está Anulado, não é possível realizar alterações. "
                       : letra == "E" ? "Este MDF-e está Encerrado, não é possível realizar alterações. "
                                      : nullptr;
  if (!recusa) return true;
  API::Mensagem(recusa, TmAdvertencia);
  return false;
}

void TForm_Cadastro_MDFe::EnvioSimplificado() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  if (!ValidaStatus()) return;
  const std::string codigo = cdsPesquisa.FieldByName("CODIGO").AsString();
  TMDFe m;
  {
    // The wait notice lives only in this block, so it is gone before EnviaMDFe starts.
    qv::ui::EsperaAberta espera("Carregando Dados do MDFe");
    if (!m.Read(codigo)) throw qv::core::AppError("Registro não localizado");
  }
  EnviaMDFe(m, false);
  // Reached only when the sending returns normally; an exception leaves the list as it was, unlike
  // the actions that go through RelocalizaDepois.
  Relocaliza(codigo);
}

// Loads the selected manifest afresh and hands its ownership to the caller. Null means there is no
// row to act on; a row whose record can't be read raises an error instead. Callers either test for
// null or check the list beforehand.
std::unique_ptr<TMDFe> TForm_Cadastro_MDFe::DaLista() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return nullptr;
  auto m = std::make_unique<TMDFe>();
  qv::ui::EsperaAberta espera("Carregando Dados do MDFe");
  if (!m->Read(cdsPesquisa.FieldByName("CODIGO").AsString())) throw qv::core::AppError("Registro não localizado");
  return m;
}

void TForm_Cadastro_MDFe::EnviarContingencia() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  const auto& forma = cdsPesquisa.FieldByName("FORMAEMISSAO");
  // Only a filled form equal to 2 asks for confirmation; a null form goes straight on. Answering
  // no ends the method before the status is even read.
  if (!forma.IsNull() && forma.AsInteger() == 2 &&
      !API::Mensagem("MDF-e já gerado em contingência. Deseja realmente gerar novamente?", TmConfirma))
    return;
  if (!ValidaStatus()) return;
  // Can be dereferenced without a null test because the first line of the method already returned
  // on a closed or empty list.
  auto m = DaLista();
  const std::string codigo = m->GetCampo("CODIGO").AsString();
  // The lambda may hold m by reference because RelocalizaDepois runs it before returning.
  RelocalizaDepois(codigo, [&m] { EnviaMDFe(*m, true); });
}

void TForm_Cadastro_MDFe::GerarEValidar() {
  // The emptiness test can't be left to ValidaStatus, which returns true on an empty list; DaLista
  // would then give null and the next line would dereference it.
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty() || !ValidaStatus()) return;
  auto m = DaLista();
  TMDFeUtils(false).Gerar(*m, "N", true, false);
}

void TForm_Cadastro_MDFe::Imprimir() {
  auto m = DaLista();
  if (!m) return;
  const std::string letra = qv::text::Maiusculas(std::string(qv::text::Apara(m->GetCampo("STATUS").AsString())));
  const auto forma = m->GetCampo("FORMAEMISSAO").TryInt64().value_or(0);
  // E and A print whatever the emission form; any other letter prints only when the form is 2. An
  // unreadable or empty form was read as 0 and so does not qualify.
  if (letra != "E" && letra != "A" && forma != 2) return;
  const auto codigo = m->GetCampo("CODIGO").TryInt64().value_or(0);
  TMDFeUtils utils(forma == 2);
  utils.Imprime(codigo);
  // The event is printed in addition to the manifest: an "A" gives one print, an "E" gives two.
  if (letra == "C" || letra == "E") utils.ImprimeEvento(codigo);
}

namespace {

// The folder chosen for an export; empty when the user gave up.
std::string PastaEscolhida(const std::string& inicio) {
  return std::string(qv::text::Apara(qv::core::gui::TBuscaDiretorioUseCase::executar(inicio)));
}

// An empty file name means the export produced nothing, so neither the success message nor the
// offer to open the folder appears.
void OfereceAbrir(const std::string& arquivo, const std::string& pasta) {
  if (arquivo.empty()) return;
  if (API::Mensagem("Salvo com sucesso na pasta:\r\n" + pasta + "\r\nDeseja abrir a pasta do arquivo?", TmConfirma))
    qv::core::gui::TAbreDiretorioUseCase::executar(pasta);
}

}  // namespace

void TForm_Cadastro_MDFe::SalvarPDF() {
  auto m = DaLista();
  if (!m) return;
  const std::string letra = qv::text::Maiusculas(std::string(qv::text::Apara(m->GetCampo("STATUS").AsString())));
  // Not generated nor sent yet: nothing is kept to write.
  if (letra == "G" || letra == "N" || letra.empty()) return;
  // The logged-in company's settings supply only the folder where the choice starts; the file goes
  // to the folder the user picks.
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocMDFE);
  const std::string pasta = PastaEscolhida(cfg.MDFe().CaminhoPDF());
  if (pasta.empty()) return;
  const auto codigo = m->GetCampo("CODIGO").TryInt64().value_or(0);
  TMDFeUtils utils(false);
  // A cancelled manifest is kept as its cancellation.
  OfereceAbrir(letra == "C" ? utils.ExportarPDFEvento(codigo, pasta) : utils.ExportarPDF(codigo, pasta), pasta);
}

void TForm_Cadastro_MDFe::SalvarXML() {
  auto m = DaLista();
  if (!m) return;
  const std::string letra = qv::text::Maiusculas(std::string(qv::text::Apara(m->GetCampo("STATUS").AsString())));
  // Stops for C as well, which SalvarPDF accepts. The test comes before the folder dialog, so the
  // user isn't asked for a folder that would not be used.
  if (letra == "G" || letra == "N" || letra == "C" || letra.empty()) return;
  const std::string pasta = PastaEscolhida(TMDFeUtils::PastaXML());
  if (pasta.empty()) return;
  OfereceAbrir(TMDFeUtils(false).ExportarXML(m->GetCampo("CODIGO").TryInt64().value_or(0), pasta),
               pasta);
}

void TForm_Cadastro_MDFe::VerificarStatus() {
  auto m = DaLista();
  if (!m) return;
  const std::string codigo = m->GetCampo("CODIGO").AsString();
  RelocalizaDepois(codigo, [&m] { TMDFeUtils(false).VerificaStatusMDfe(*m); });
}

// Runs an action and then searches the list again, returning to the manifest with this code. The
// work sits in a local object's destructor, so it happens on a normal return and on an exception
// alike, and the exception still reaches the caller.
void TForm_Cadastro_MDFe::RelocalizaDepois(const std::string& codigo, const std::function<void()>& acao) {
  // Searched again also when the action failed: the authority may have taken part of it.
  struct Volta {
    TForm_Cadastro_MDFe* j;
    std::string codigo;
    // Goes through guarded because an exception leaving a destructor would terminate the program.
    // The object keeps its own copy of the code for this moment.
    ~Volta() { qv::ui::guarded([this] { j->Relocaliza(codigo); }); }
  } volta{this, codigo};
  acao();
}

void TForm_Cadastro_MDFe::Relocaliza(const std::string& codigo) {
  Pesquisar();
  // Stops on the first row with the code. If the new search no longer brings it, the loop runs to
  // the end of the set and no error is raised.
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next())
    if (cdsPesquisa.FieldByName("CODIGO").AsString() == codigo) break;
}

// Like DaLista, but also gives null when the status just read from the record is not A. Callers
// can't tell that from an empty list, and end silently in both cases.
std::unique_ptr<TMDFe> TForm_Cadastro_MDFe::AutorizadoDaLista() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return nullptr;
  auto m = std::make_unique<TMDFe>();
  if (!m->Read(cdsPesquisa.FieldByName("CODIGO").AsString())) throw qv::core::AppError("Registro não localizado");
  if (qv::text::Maiusculas(std::string(qv::text::Apara(m->GetCampo("STATUS").AsString()))) != "A") return nullptr;
  return m;
}

void TForm_Cadastro_MDFe::Encerrar() {
  auto m = AutorizadoDaLista();
  if (!m || !API::Mensagem("Deseja realmente ENCERRAR o MDF-e?", TmConfirma)) return;
  const std::string codigo = m->GetCampo("CODIGO").AsString();
  RelocalizaDepois(codigo, [&m] {
    // Declared inside the action so that the wait notice closes before RelocalizaDepois searches
    // the list again.
    qv::ui::EsperaAberta espera("Finalizando MDF-e, aguarde...");
    TMDFeUtils(false).Finaliza(*m, true);
  });
}

void TForm_Cadastro_MDFe::Cancelar() {
  auto m = AutorizadoDaLista();
  if (!m || !API::Mensagem("Deseja realmente CANCELAR o MDF-e?", TmConfirma)) return;
  RelocalizaDepois(m->GetCampo("CODIGO").AsString(), [&m] { TMDFeUtils(false).Cancelar(*m); });
}

void TForm_Cadastro_MDFe::ConsultarNaoEncerrados() {
  // Closes the wait screen and repeats the search on every way out: nothing found, window closed
  // or exception. Being declared first, it is destroyed last, after the window and utils.
  struct Volta {
    TForm_Cadastro_MDFe* j;
    ~Volta() {
      API::TelaEspera(false);
      qv::ui::guarded([this] { j->Pesquisar(); });
    }
  } volta{this};
  API::TelaEspera(true, "Pesquisando MDFe não encerrado na Sefaz");
  TMDFeUtils utils(false);
  auto* dao = qv::core::TDAOConexao::Instancia();
  // Without a connection object the query goes out with an empty CNPJ. utils must outlive r, which
  // may refer to data it holds.
  const auto& r = utils.MDFe().ConsultarMDFeNaoEnc(dao ? dao->CampoEmpresa("CNPJ") : std::string());
  if (r.InfMDFe.Count() == 0) {
    // Closed by hand here, since Volta would do it only after the message had been answered.
    API::TelaEspera(false);
    API::Mensagem("Não existe MDFe não encerrado na Sefaz!", TmAviso);
    return;
  }
  TForm_ConsultaMDFe janela(this);
  for (int i = 0; i < r.InfMDFe.Count(); ++i) {
    const auto& aberto = r.InfMDFe[i];
    TMDFe m;
    // A manifest found by its key is listed with the stored key, protocol and final municipality;
    // one not found uses the key and protocol from the answer, with 0 as municipality.
    if (LeMDFePorChave(m, aberto.chMDFe))
      janela.Acrescenta(m.GetCampo("CHAVEACESSO").AsString(), m.GetCampo("PROTOCOLO").AsString(),
                        qv::text::Estreito<int>(m.GetCampo("CODMUNFIM").TryInt64().value_or(0), "CODMUNFIM"));
    else
      janela.Acrescenta(aberto.chMDFe, aberto.nProt, 0);
  }
  // The wait screen has to go before exec, which does not return until the window is closed.
  API::TelaEspera(false);
  janela.exec();
}

void TForm_Cadastro_MDFe::AtualizarXml() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) {
    API::Mensagem("Selecione um MDFe para continuar.", TmAdvertencia);
    return;
  }
  const std::string codigo = cdsPesquisa.FieldByName("CODIGO").AsString();
  TForm_Input_Atualizar_Xml_Mdfe janela(this);
  janela.CodigoMDFe = cdsPesquisa.FieldByName("CODIGO").AsInteger();
  // Cleared before the window opens; the list is searched again only if the window comes back with
  // it set.
  janela.Atualizou = false;
  janela.exec();
  if (janela.Atualizou) Relocaliza(codigo);
}

// Keeps at most one vehicle marked as main after the cell in row linha changes. Rows count from 1,
// and a number outside the set is ignored. The flag stays raised through all the edits made here
// and is lowered by Fim even if one of them throws.
void TForm_Cadastro_MDFe::PrincipalAlterado(int linha) {
  if (linha < 1 || linha > cdsVeiculo.RecordCount()) return;
  trocandoPrincipal_ = true;
  struct Fim {
    bool& f;
    ~Fim() { f = false; }
  } fim{trocandoPrincipal_};
  // Writes to whichever record is current, so the cursor must be placed before each call.
  auto marca = [this](const char* valor) {
    cdsVeiculo.Edit();
    cdsVeiculo.FieldByName("PRINCIPAL").SetValue(Variant(valor));
    cdsVeiculo.Post();
  };
  cdsVeiculo.SetRecNo(linha);
  const auto& principal = cdsVeiculo.FieldByName("PRINCIPAL");
  // Held in a variable because principal follows the current record, which marca rewrites and the
  // loop below moves.
  const bool sim = Letra(principal) == "S";
  // Whatever else was typed in the cell reads as not main.
  if (principal.AsString() != (sim ? "S" : "N")) marca(sim ? "S" : "N");
  if (!sim) return;
  // With rows S, S, N and linha 2, row 1 becomes N, row 2 is passed over and row 3 is left
  // unwritten because it already reads N.
  for (cdsVeiculo.First(); !cdsVeiculo.Eof(); cdsVeiculo.Next())
    if (cdsVeiculo.RecNo() != linha && Letra(cdsVeiculo.FieldByName("PRINCIPAL")) != "N") marca("N");
  // The loop ended past the last row, so the cursor goes back to the vehicle the user was editing.
  cdsVeiculo.SetRecNo(linha);
}

void TForm_Cadastro_MDFe::EnviarEmail() {
  auto m = DaLista();
  if (!m) return;
  const std::string letra = qv::text::Maiusculas(std::string(qv::text::Apara(m->GetCampo("STATUS").AsString())));
  // A single manifest can be mailed when cancelled too; EnviarEmailMarcados takes only A and E.
  if (letra != "A" && letra != "E" && letra != "C") return;
  TMDFeUtils(false).EnviaEmail(*m);
}

// Switches the list between its normal use and picking several manifests to mail. The flag is set
// first because cxPageControl1Change reads it to show or hide the bars, and clears it again if the
// search tab is not the current one.
void TForm_Cadastro_MDFe::ModoEnvioEmail(bool ativo) {
  modoEmail_ = ativo;
  if (auto* m = dynamic_cast<qv::core::gui::DataSetTableModel*>(Grid()->model())) m->SetColunas(ColunasPesquisa(ativo, ModalPadrao()));
  // The bars first: a search the number filter stops still leaves the mode's own way out shown.
  cxPageControl1Change();
  Pesquisar();
}

void TForm_Cadastro_MDFe::cxPageControl1Change() {
  TForm_heranca_cadastro_Ribbon::cxPageControl1Change();
  const bool pesquisa = PageControl()->currentWidget() == AbaPesquisa();
  // Another tab ends the mail of several manifests.
  if (modoEmail_ && !pesquisa) {
    modoEmail_ = false;
    if (auto* m = dynamic_cast<qv::core::gui::DataSetTableModel*>(Grid()->model())) m->SetColunas(ColunasPesquisa(false, ModalPadrao()));
  }
  // Reads the flag after the block above may have cleared it, so leaving the search tab also hides
  // the mail bar.
  if (barraEmail_) barraEmail_->setVisible(modoEmail_);
  if (modoEmail_)
    for (int n : {1, 3}) Barra(n)->hide();
}

bool TForm_Cadastro_MDFe::eventFilter(QObject* alvo, QEvent* e) {
  // Only adjusts the columns; the resize event itself still goes on to the base class.
  if (alvo == Grid()->viewport() && e->type() == QEvent::Resize) AjustaColunas();
  if (modoEmail_ && (alvo == Grid() || alvo == Grid()->viewport())) {
    // Returning true consumes the event, so while picking manifests a double click does nothing
    // further.
    if (e->type() == QEvent::MouseButtonDblClick) return true;
    if (alvo == Grid() && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) {
      qv::ui::guarded([this] { MarcaDesmarca(); });
      return true;
    }
  }
  return TForm_heranca_cadastro_Ribbon::eventFilter(alvo, e);
}

void TForm_Cadastro_MDFe::MarcaDesmarca() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  cdsPesquisa.Edit();
  cdsPesquisa.FieldByName("MARCADO").SetValue(Variant(!cdsPesquisa.FieldByName("MARCADO").AsBoolean()));
  cdsPesquisa.Post();
  // RecNo counts from 1 and selectRow from 0, so the current number is already the index of the
  // next row: on record 3 of 10, Next goes to record 4 and selectRow(3) selects it. On the last
  // record the selection stays put.
  if (const int atual = cdsPesquisa.RecNo(); atual < cdsPesquisa.RecordCount()) {
    cdsPesquisa.Next();
    Grid()->selectRow(atual);
  }
}

void TForm_Cadastro_MDFe::MarcaTodos(bool marca) {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  // "All" is the whole search, not the pages read so far: the rest is read onto the list first.
  if (marca)
    while (MaisMDFe()) {
    }
  cdsPesquisa.DisableControls();
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    cdsPesquisa.Edit();
    cdsPesquisa.FieldByName("MARCADO").SetValue(Variant(marca));
    cdsPesquisa.Post();
  }
  cdsPesquisa.EnableControls();
}

// Gathers the marked manifests and sends them in one call. The rows are walked with the controls
// disabled, and the cursor is then put back where it was.
void TForm_Cadastro_MDFe::EnviarEmailMarcados() {
  std::vector<std::unique_ptr<TMDFe>> lista;
  if (cdsPesquisa.Active()) {
    const int atual = cdsPesquisa.RecNo();
    cdsPesquisa.DisableControls();
    for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
      const std::string letra = Letra(cdsPesquisa.FieldByName("STATUS"));
      // The letter comes from the list row, not from a fresh read. Marked rows with any other
      // status are passed over without a message, as are those whose record can't be read below.
      if (!cdsPesquisa.FieldByName("MARCADO").AsBoolean() || (letra != "A" && letra != "E")) continue;
      auto m = std::make_unique<TMDFe>();
      if (!m->Read(cdsPesquisa.FieldByName("CODIGO").AsString())) continue;
      lista.push_back(std::move(m));
    }
    if (atual > 0) cdsPesquisa.SetRecNo(atual);
    cdsPesquisa.EnableControls();
  }
  // The mail mode ends only when the sending returns true; otherwise it stays on with the marks in
  // place for another try. The list may be empty here, and that case is left to
  // EnviaEmailVariosXml.
  if (TMDFeUtils(false).EnviaEmailVariosXml(lista)) ModoEnvioEmail(false);
}

}  // namespace qv::mdfe
