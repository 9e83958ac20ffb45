/*
 * Sets up and keeps the state of the running session. Construction does all the preparation in one
 * pass: folders and settings files first, then the server choice, the settings, the class mapping,
 * the computer name and the program version. Publishing the object through SetInstancia is a
 * separate step left to the caller, and the destructor withdraws it. The section ID is guarded by
 * a mutex and the generation counters are atomic, so worker threads can use them; the other
 * members have no lock of their own. Some setters also pass their value on to the log.
 */
#include "app/sessao/Sistema.h"

#include <atomic>
#include <filesystem>
#include <system_error>

#include "core/base/Log.h"
#include "platform/text/Regex.h"
#include "core/data/ClasseBase.h"
#include "datamodel/Mapeamento.h"
#include "platform/http/HttpClient.h"
#include "platform/os/IniFile.h"
#include "platform/os/InstallRoot.h"
#include "platform/os/Versao.h"

#include <unistd.h>

namespace qv::app {

namespace detail_sistema {

// Only a pointer, never the owner: whoever built the session must keep it alive while it is
// published.
std::atomic<TSistema*> instancia{nullptr};

// Puts a backslash before each character with a meaning in a pattern, so a setting matches
// literally: "12.345.678" becomes "12\.345\.678", where a bare point would accept any character.
std::string EscapaRegex(std::string_view texto) {
  std::string r;
  for (char c : texto) {
    if (std::string_view(".\\+*?[^]$(){}=!<>|:-/").find(c) != std::string_view::npos) r += '\\';
    r += c;
  }
  return r;
}

}  // namespace detail_sistema

TSistema::TSistema(std::vector<std::string> argumentos) { Inicializa(argumentos); }

TSistema::~TSistema() {
  TSistema* eu = this;
  // Clears the pointer only if it still refers to this object, so destroying an old session does
  // not withdraw a newer one. The local copy is needed because a failed exchange overwrites its
  // expected value.
  detail_sistema::instancia.compare_exchange_strong(eu, nullptr);
  if (qv::core::Sessao() == this) qv::core::SetSessao(nullptr);
}

TSistema* TSistema::Instancia() { return detail_sistema::instancia.load(); }
void TSistema::SetInstancia(TSistema* sistema) { detail_sistema::instancia.store(sistema); }

// Returns a copy made under the lock; a reference would be read after the lock was released.
std::string TSistema::SecaoID() const {
  std::lock_guard l(mutexSecao_);
  return FSecaoID;
}

void TSistema::SetSecaoID(const std::string& id) {
  std::lock_guard l(mutexSecao_);
  FSecaoID = id;
}

// The kind serves as the index into a three-element array, so a new kind needs a larger array.
void TSistema::GeracaoIniciada(TArquivoFiscal tipo) { ++FGeracoes[static_cast<std::size_t>(tipo)]; }

void TSistema::GeracaoTerminada(TArquivoFiscal tipo) {
  auto& g = FGeracoes[static_cast<std::size_t>(tipo)];
  // Lowers the count without going below zero. If two threads end at a count of 1, one stores 0;
  // the other's exchange fails, reloads n as 0 and leaves the loop. A plain decrement would reach
  // -1.
  for (int n = g.load(); n > 0 && !g.compare_exchange_weak(n, n - 1);) {
  }
}

int TSistema::Geracoes(TArquivoFiscal tipo) const { return FGeracoes[static_cast<std::size_t>(tipo)].load(); }

// Each counter is read on its own, so the sum can be slightly out of date while threads start or
// end.
int TSistema::GeracoesEmAndamento() const {
  int n = 0;
  for (const auto& g : FGeracoes) n += g.load();
  return n;
}

void TSistema::SetGeraLogBanco(bool v) {
  FGeraLogBanco = v;
  qv::core::Log::SetGeraLogBanco(v);
}

// A null user is accepted and clears what came from the previous one: the employee returns to 0
// and the log's user name to empty. A CODFUNCIONARIO that is not a number also gives 0.
void TSistema::SetUsuario(std::shared_ptr<qv::core::TClasseBase> u) {
  FUsuario = std::move(u);
  // The user's employee: the salesperson of what the user records in the company's name.
  FIDFuncionario = FUsuario ? FUsuario->GetCampo("CODFUNCIONARIO").TryInt64().value_or(0) : 0;
  qv::core::Log::SetUsuario(FUsuario ? FUsuario->GetCampo("NOME").AsString() : std::string());
}

// The order matters: the folders and a default Sistema.ini must exist before the settings are
// read, and FTeste must be known before the server is created from it.
void TSistema::Inicializa(const std::vector<std::string>& argumentos) {
  CriaPastas();
  for (auto& g : FGeracoes) g = 0;
  SetGeraLogBanco(false);
  SetSecaoID({});
  FTeste = false;
  for (const auto& a : argumentos)
    if (a == "TESTE") FTeste = true;

  FServidor = qv::core::TServidor::create(FTeste);

  const qv::os::IniFile ini(qv::os::InstallRoot::Conf() / "Sistema.ini");
  // The file can only turn the database log on; any value other than "1" leaves it off, as set
  // above.
  if (ini.Existe()) SetGeraLogBanco(ini.ReadString("Sistema", "LOGBANCO") == "1");
  FCnpjMervoRaiz = ini.ReadString("Mervo", "CNPJRAIZ");
  FCnpjMervoDV = ini.ReadString("Mervo", "CNPJDV");

  FListaDasClasses = qv::datamodel::RegistraMapeamento();

  // The zeroed buffer and the size less one keep the name terminated even if it is cut. On failure
  // the name stays as it was.
  char nome[256] = {};
  if (gethostname(nome, sizeof nome - 1) == 0) FNomeComputador = nome;
  CarregaVersaoEXE();
}

// The two files are treated differently: ptbr.ini is rebuilt at each start, so edits to it do not
// last, while Sistema.ini is written only when absent, so the installation's settings survive.
void TSistema::CriaPastas() {
  namespace fs = std::filesystem;
  // The maker's folder above the root comes with the root; a folder that cannot be made is left
  // for the step that needs it to report.
  qv::os::InstallRoot::CriaPastas();

  const fs::path conf = qv::os::InstallRoot::Conf();
  std::error_code ec;
  // Deleting the old file first drops keys that are no longer in the table. The error code keeps a
  // failed removal from throwing.
  fs::remove(conf / "ptbr.ini", ec);
  qv::os::IniFile ptbr(conf / "ptbr.ini");
  for (const auto& [chave, texto] : TextosPtBr()) ptbr.WriteString("1046", chave, std::string("\"") + texto + "\"");
  ptbr.Save();

  if (!fs::exists(conf / "Sistema.ini")) {
    qv::os::IniFile sistema(conf / "Sistema.ini");
    sistema.WriteString("Sistema", "WEB", "1");
    sistema.WriteString("Sistema", "LOGBANCO", "0");
    sistema.WriteString("Sistema", "CAMINHOBANCO", "");
    sistema.Save();
  }
}

void TSistema::CarregaVersaoEXE() {
  std::error_code ec;
  // This link leads to the running executable, wherever it was started from. If it cannot be read,
  // the version known to the program itself is used.
  const auto proprio = std::filesystem::read_symlink("/proc/self/exe", ec);
  FVersaoEXE = ec ? qv::os::Versao::Programa() : qv::os::Versao::DoArquivo(proprio);
}

bool TSistema::IsMervo() const {
  // With either setting empty the pattern would lose part of what it must compare, so no company
  // qualifies.
  if (FCnpjMervoRaiz.empty() || FCnpjMervoDV.empty()) return false;
  // With root 12.345.678 and digits 95, the company 12.345.678/0001-95 matches. The same number
  // without punctuation does not, and the anchors refuse any text before or after it.
  const qv::text::Regex padrao("^" + detail_sistema::EscapaRegex(FCnpjMervoRaiz) + "/[0-9]{4}-" +
                               detail_sistema::EscapaRegex(FCnpjMervoDV) + "$");
  return padrao.Casa(FEmpresaCNPJ);
}

const std::vector<std::pair<const char*, const char*>>& TSistema::TextosPtBr() {
  // Built once, on the first call, and kept until the program ends, so callers may hold the
  // returned reference.
  static const std::vector<std::pair<const char*, const char*>> textos = {
      {"QDialogButtonBox_Ok", "OK"},
      {"QDialogButtonBox_Cancel", "Cancelar"},
      {"QDialogButtonBox_Yes", "Sim"},
      {"QDialogButtonBox_No", "Não"},
      {"QDialogButtonBox_Close", "Fechar"},
      {"QDialogButtonBox_Save", "Salvar"},
      {"QDialogButtonBox_Apply", "Aplicar"},
      {"QDialogButtonBox_Help", "Ajuda"},
      {"QDialogButtonBox_Abort", "Abortar"},
      {"QDialogButtonBox_Retry", "Tentar novamente"},
      {"QDialogButtonBox_Ignore", "Ignorar"},
      {"QMessageBox_ShowDetails", "Mostrar detalhes..."},
      {"QMessageBox_HideDetails", "Ocultar detalhes..."},
      {"QLineEdit_Undo", "&Desfazer"},
      {"QLineEdit_Redo", "&Refazer"},
      {"QLineEdit_Cut", "Recor&tar"},
      {"QLineEdit_Copy", "&Copiar"},
      {"QLineEdit_Paste", "Co&lar"},
      {"QLineEdit_Delete", "Excluir"},
      {"QLineEdit_SelectAll", "Selecionar tudo"},
      {"QCalendarWidget_PrevMonth", "Mês anterior"},
      {"QCalendarWidget_NextMonth", "Próximo mês"},
      {"QCalendarWidget_Today", "Hoje"},
      {"QFileDialog_LookIn", "Examinar:"},
      {"QFileDialog_FileName", "Nome do arquivo:"},
      {"QFileDialog_FileType", "Arquivos do tipo:"},
      {"QFileDialog_Open", "&Abrir"},
      {"QFileDialog_Save", "&Salvar"},
      {"QTableView_NoData", "<Nenhum dado para exibir>"},
      {"QTableView_GroupByBox", "Arraste o cabeçalho de uma coluna aqui para agrupar por essa coluna"},
      {"QTableView_FilterCustomize", "Personalizar..."},
      {"QTableView_FilterAll", "(Todos)"},
      {"QTableView_FilterBlanks", "(Vazios)"},
      {"QTableView_FilterNonBlanks", "(Não vazios)"},
      {"QTableView_SortAscending", "Ordem crescente"},
      {"QTableView_SortDescending", "Ordem decrescente"},
      {"QTableView_ClearSorting", "Remover ordenação"},
      {"QTableView_ColumnsCustomize", "Personalizar colunas"},
      {"QDockWidget_Close", "Fechar"},
      {"QDockWidget_Float", "Desencaixar"},
  };
  return textos;
}

}  // namespace qv::app
