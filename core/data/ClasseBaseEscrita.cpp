// TClasseBase: inserts, updates, deletes, validation, the record lock and key ranges.

#include "core/data/ClasseBase.h"

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/AvisoCadastro.h"
#include "core/data/BloqueioNotas.h"
#include "core/data/ConverteDataSet.h"
#include "core/data/GatewaySQL.h"
#include "core/net/Sessao.h"
#include "platform/data/Utf8.h"
#include "platform/os/IniFile.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <memory>
#include <utility>

namespace qv::core {

namespace escrita_detail {

// Text made only of blanks counts as empty, while "0" does not: that case belongs to
// ChaveSemValor.
bool Vazio(const Variant& v) {
  if (v.IsEmptyOrNull()) return true;
  auto s = v.Get<std::string>();
  return s && qv::text::Apara(*s).empty();
}

// Tells whether a key still has to be given. Null, blanks, the text "0" and a numeric zero all
// mean no key, but the comparison with "0" is exact, so a text key such as "000" is taken as a
// value.
bool ChaveSemValor(const Variant& v) {
  if (Vazio(v)) return true;
  if (auto s = v.Get<std::string>()) return *s == "0";
  if (v.IsNumeric()) return v.TryDouble().value_or(0) == 0;
  return false;
}

// The separator is a lone carriage return and goes in only once something precedes it: "Nome" and
// "CPF" give "Nome\rCPF".
std::string Juntas(const std::vector<std::string>& linhas) {
  std::string r;
  for (const auto& l : linhas) {
    if (!r.empty()) r += "\r";
    r += l;
  }
  return r;
}

}  // namespace escrita_detail

using namespace escrita_detail;

// Returns true only to the call that opened the batch. An item saved from inside its document's
// save finds a transaction open, gets false, and so leaves the commit or rollback to the outermost
// call.
bool TClasseBase::AbreLoteProprio() {
  IGatewaySQL& gw = GatewaySQL();
  if (gw.EmTransacao()) return false;
  gw.AbreTransacaoWeb();
  return true;
}

// Must receive the value AbreLoteProprio returned. A batch with nothing queued is ended by a
// rollback, so the transaction does not stay open and no empty commit is sent.
void TClasseBase::FechaLoteProprio(bool proprio) {
  if (!proprio) return;
  IGatewaySQL& gw = GatewaySQL();
  if (gw.TamanhoTransacaoWeb() > 0) gw.ComiteWeb(nomeClasse_);
  else gw.RollbackWeb();
}

// Runs ahead of validation in Insere, so a required CODEMPRESA or REDE is already filled when
// Valida looks at it. Without a session, or with a company number of zero or less, the record
// keeps what it has.
void TClasseBase::AntesDeInserir() {
  const ISessao* s = Sessao();
  if (!s || s->IDEmpresa() <= 0 || campos_.empty()) return;
  SetCampo("CODEMPRESA", Variant(s->IDEmpresa()));
  SetCampo("REDE", Variant(s->IDRede()));
}

// Runs after Insere has opened the batch and before CopiaLigacao, which hands the reservation left
// here on to the items. Keys that already hold a value are left alone.
void TClasseBase::GeraChaves() {
  // A key the record needs is the server's to draw: reserved here, drawn inside the save's own
  // request and bound by the INSERT as a parameter, handed back to the field once committed.
  IGatewaySQL& gw = GatewaySQL();
  // The callbacks below keep the index and not a reference, and check it against the size again
  // when the number arrives.
  for (std::size_t i = 0; i < campos_.size(); ++i) {
    TCampos& c = campos_[i];
    if (!c.key() || !NumeraALinha(c) || !ChaveSemValor(c.Valor())) continue;
    if (!c.requerido()) {
      // A key the column's default gives: the INSERT answers it in the save's own request, so the
      // record (and the window on it) holds the key of the row it wrote.
      const std::weak_ptr<int> vivo = vivo_;
      const std::uint64_t chave = gw.ReservaChaveDoBanco(c.NomeBancoDados(), [vivo, this, i](std::int64_t k) {
        // The answer may come after the record is destroyed, so the weak pointer is tested before
        // anything reached through this. A value set in the meantime wins over the drawn one.
        if (vivo.expired() || i >= campos_.size() || !ChaveSemValor(campos_[i].Valor())) return;
        campos_[i].SetValor(Variant(k));
      });
      if (!chave) continue;
      c.SetValor(Variant::Null());
      c.SetChaveReservada(chave, true);
      // The receiver is taken out of its slot as it is handed over, so one registration serves a
      // single key.
      for (auto& [campo, recebe] : aoReceberChave_)
        if (campo == c.NomeCampo() && recebe) gw.RecebeTambem(chave, std::exchange(recebe, nullptr));
      continue;
    }
    if (IsTexto(c.TipoCampo())) {
      // A text key is written zero-padded, so it is drawn now and written as the text it is.
      const auto k = gw.TiraChaves(TabelaPropria(), 1, nomeClasse_);
      // The column's size sets the width: key 42 in a column of size 6 is written as "000042".
      if (!k.empty() && k.front() > 0) c.SetValor(Variant(API::strzero(std::to_string(k.front()), c.Size())));
      continue;
    }
    const std::weak_ptr<int> vivo = vivo_;
    const std::uint64_t chave = gw.ReservaChave(TabelaPropria(), [vivo, this, i](std::int64_t k) {
      // A value given meanwhile is the record's own.
      if (vivo.expired() || i >= campos_.size() || !ChaveSemValor(campos_[i].Valor())) return;
      campos_[i].SetValor(Variant(k));
    });
    if (chave) {
      // Tested again because the callback may already have delivered the number during the
      // reservation; writing Null then would erase it.
      if (ChaveSemValor(c.Valor())) {
        c.SetValor(Variant::Null());
        c.SetChaveReservada(chave);
      }
    } else {
      // No reservation was granted, so the number is drawn at once. An empty or non-positive
      // answer leaves the field without a value.
      const auto k = gw.TiraChaves(TabelaPropria(), 1, nomeClasse_);
      if (!k.empty() && k.front() > 0) c.SetValor(Variant(k.front()));
    }
    // Receivers registered for this field wait with the reservation when there is one; otherwise
    // they are called here with the value the field now has.
    for (auto& [campo, recebe] : aoReceberChave_) {
      if (campo != c.NomeCampo() || !recebe) continue;
      if (c.ChaveReservada()) gw.RecebeTambem(c.ChaveReservada(), std::move(recebe));
      else if (const auto v = c.Valor().TryInt64(); v && *v > 0) recebe(*v);
      // Cleared on either path, so a later save of the same object does not call this receiver
      // again.
      recebe = nullptr;
    }
  }
}

// A validation that already passed is not repeated while validada_ stands, so code that changes
// fields after Valida has to reset it for the new values to be checked.
void TClasseBase::ValidaOuLanca() {
  if (validada_) return;
  if (!Valida()) throw AppError("Obrigatório(s) preenchimento do(s) Campo(s):", Juntas(erros_));
}

// Gives an item the key of its document, either as a value or as the same reservation when the
// number is not known yet. An empty name or an unknown master field leaves the item untouched.
void TClasseBase::CopiaLigacao(TClasseBase& item, std::string_view master, std::string_view itens) const {
  if (master.empty() || itens.empty()) return;
  const TCampos* m = CampoByName(master);
  if (!m) return;
  TCampos* alvo = item.CampoByName(itens);
  if (m->ChaveReservada() && ChaveSemValor(m->Valor()) && alvo) {
    // The document's key is drawn in the save's own request: the item binds the same key, and
    // takes its value when the document does.
    const std::uint64_t chave = m->ChaveReservada();
    alvo->SetValor(Variant::Null());
    alvo->SetChaveReservada(chave);
    const std::weak_ptr<int> vivo = item.vivo_;
    TClasseBase* dono = &item;
    // Copied because the callback can outlive the text behind the string_view.
    const std::string nome(itens);
    GatewaySQL().RecebeTambem(chave, [vivo, dono, nome, chave](std::int64_t k) {
      if (vivo.expired()) return;
      // The number is written only if the field still waits for this same reservation; a field
      // given another value or key since then keeps it.
      if (TCampos* c = dono->CampoByName(nome); c && c->ChaveReservada() == chave) c->SetValor(Variant(k));
    });
    return;
  }
  item.SetCampo(itens, GetCampo(master));
}

// The order matters: keys first, then the links to items, then validation, which accepts an empty
// field only if it is reserved or numbers the row. The header's INSERT is queued ahead of those of
// its items, and everything shares one batch. When a step throws, the call that opened the batch
// rolls it back, and nested calls just pass the exception up.
void TClasseBase::Insere(std::string_view CampoLigacaoMaster, std::string_view CampoLigacaoItens) {
  AntesDeInserir();
  const bool proprio = AbreLoteProprio();
  try {
    GeraChaves();
    const std::string master(CampoLigacaoMaster.empty() ? campoLigacaoMaster_ : CampoLigacaoMaster);
    const std::string itens(CampoLigacaoItens.empty() ? campoLigacaoItens_ : CampoLigacaoItens);
    if (!itens_.empty() && (master.empty() || itens.empty())) throw AppError("Campos Ligação não informados!");
    for (const auto& item : itens_) CopiaLigacao(*item, master, itens);
    ValidaOuLanca();
    Aplicar();
    {
      // The statement comes as pieces of SQL with a key between each two. Columns whose value the
      // database must return need their own call; with no keys at all the first piece is the whole
      // statement.
      ComandoComChaves insert = MontaInsertComChaves();
      if (!insert.devolvidas.empty())
        GatewaySQL().ExecutaDevolvendo(insert.partes, insert.chaves, insert.devolvidas, nomeClasse_);
      else if (insert.chaves.empty()) GatewaySQL().Executa(insert.partes.front(), nomeClasse_);
      else GatewaySQL().ExecutaComChaves(insert.partes, insert.chaves, nomeClasse_);
    }
    for (const auto& item : itens_) item->Insere();
    DepoisDeInserir();
    FechaLoteProprio(proprio);
  } catch (...) {
    if (proprio) GatewaySQL().RollbackWeb();
    throw;
  }
  AvisaCadastro(nomeClasse_);
}

// Has to be called before Insere, since GeraChaves is where the registrations are read. An empty
// function is ignored.
void TClasseBase::AoReceberChave(std::function<void(std::int64_t)> recebe, std::string_view campo) {
  if (recebe) aoReceberChave_.emplace_back(std::string(campo), std::move(recebe));
}

// Runs SQL that needs this record's key before its number may be known. The pieces surround the
// key, so {"DELETE FROM X WHERE Y = ", " AND Z = ", ""} holds it twice; a single piece holds none
// and goes as it is.
void TClasseBase::ExecutaComChave(const std::vector<std::string>& partes, std::string_view campo) const {
  const TCampos* c = CampoByName(campo);
  if (!c) throw AppError("Campo " + std::string(campo) + " da classe " + nomeClasse_ + " não localizado");
  if (partes.empty()) return;
  // While the number is pending, the same reservation is repeated for every gap between pieces;
  // once the field has a value, it is written into the text as a literal.
  if (c->ChaveReservada() && ChaveSemValor(c->Valor())) {
    GatewaySQL().ExecutaComChaves(partes, std::vector<std::uint64_t>(partes.size() - 1, c->ChaveReservada()), nomeClasse_);
    return;
  }
  std::string sql = partes.front();
  for (std::size_t i = 1; i < partes.size(); ++i) sql += SqlLiteral(c->Valor(), c->TipoCampo()) + partes[i];
  GatewaySQL().Executa(sql, nomeClasse_);
}

// Joins the pieces as ExecutaComChave does, but for a query whose rows go to alvo after the
// commit, when a row just inserted can be read.
void TClasseBase::ConsultaAposComiteComChave(const std::vector<std::string>& partes, IDestinoSQL& alvo,
                                             std::string_view campo) const {
  const DestinoSQL destino(alvo);
  const TCampos* c = CampoByName(campo);
  if (!c) throw AppError("Campo " + std::string(campo) + " da classe " + nomeClasse_ + " não localizado");
  if (partes.empty()) return;
  if (c->ChaveReservada() && ChaveSemValor(c->Valor())) {
    GatewaySQL().ConsultaAposComiteComChaves(
        partes, std::vector<std::uint64_t>(partes.size() - 1, c->ChaveReservada()), destino, nomeClasse_);
    return;
  }
  std::string sql = partes.front();
  for (std::size_t i = 1; i < partes.size(); ++i) sql += SqlLiteral(c->Valor(), c->TipoCampo()) + partes[i];
  GatewaySQL().ConsultaAposComite(sql, destino, nomeClasse_);
}

// Brings the stored rows in line with the current list by comparing it with what was loaded. With
// 1, 2 and 3 loaded and a current list of 2 plus a new item, 2 is updated, the new one inserted,
// and 1 and 3 deleted.
void TClasseBase::SincronizaListas(const TListaObjetos& atuais, const TListaObjetos& carregados) {
  // The identity of an item is its CODIGO, or its first field when it has none; an item without
  // fields yields an empty value and is therefore inserted.
  auto chaveItem = [](const TClasseBase& o) {
    return o.CampoExiste("CODIGO") ? o.GetCampo("CODIGO") : (o.CamposCount() ? o.GetCampos(0).Valor() : Variant());
  };
  std::vector<bool> usado(carregados.size(), false);
  for (const auto& item : atuais) {
    if (!item) continue;
    const Variant chave = chaveItem(*item);
    std::shared_ptr<TClasseBase> par;
    if (!ChaveSemValor(chave)) {
      for (std::size_t i = 0; i < carregados.size(); ++i) {
        const auto& old = carregados[i];
        // A loaded row pairs with one item only, so a second item with the same key is inserted.
        // Class names are compared because two classes in one list can share a key number.
        if (usado[i] || !old || old->NomeClasse() != item->NomeClasse()) continue;
        if (chaveItem(*old) == chave) {
          usado[i] = true;
          par = old;
          break;
        }
      }
    }
    if (par) {
      // The loaded values become the item's old ones, which is what Atualiza compares to find
      // changed fields. When both lists hold the same object there is nothing to copy.
      if (par.get() != item.get()) item->CopiaValoresOld(*par);
      // Atualiza throws on a record not marked as loaded, and an item built by hand and paired by
      // key would not be.
      item->SetCamposCarregados(true);
      item->Atualiza();
    } else {
      item->Insere();
    }
  }
  // Whatever was loaded and found no pair was removed from the list. These deletions come after
  // the updates and insertions.
  for (std::size_t i = 0; i < carregados.size(); ++i)
    if (!usado[i] && carregados[i]) carregados[i]->Apagar();
}

// Links are copied first, so that an item about to be inserted already carries its document's key.
void TClasseBase::SincronizaItens(std::string_view master, std::string_view itens) {
  for (const auto& item : itens_) CopiaLigacao(*item, master, itens);
  SincronizaListas(itens_, itensOld_);
}

// Saves a loaded record by difference. Unlike Insere, the items are handled before the header's
// own statement, because the header's row already exists.
void TClasseBase::Atualiza(std::string_view CampoLigacaoMaster, std::string_view CampoLigacaoItens) {
  if (!camposCarregados_) throw AppError("Erro Classe", "Classe não foi carregado!");
  AntesDeAtualizar();
  const bool proprio = AbreLoteProprio();
  try {
    // An old value that is Empty was never read, so the field counts as changed whatever it holds.
    // Null is a known value: old Null and new Null mean no change.
    for (auto& c : campos_)
      c.SetAlterado(c.ValorOld().IsEmpty() || !(c.Valor() == c.ValorOld()));
    ValidaOuLanca();
    const std::string master(CampoLigacaoMaster.empty() ? campoLigacaoMaster_ : CampoLigacaoMaster);
    const std::string itens(CampoLigacaoItens.empty() ? campoLigacaoItens_ : CampoLigacaoItens);
    SincronizaItens(master, itens);
    // An empty statement means no header column to write, and then Aplicar and DepoisDeAtualizar
    // are skipped too.
    if (!MontaUpdate().empty()) {
      Aplicar();
      // Built again because Aplicar runs in between, and the SQL has to carry the fields as they
      // stand after it.
      const std::string sql = MontaUpdate();
      if (!sql.empty()) GatewaySQL().Executa(sql, nomeClasse_);
      DepoisDeAtualizar();
    }
    // Item statements are sent even when the header itself did not change.
    FechaLoteProprio(proprio);
  } catch (...) {
    if (proprio) GatewaySQL().RollbackWeb();
    throw;
  }
  AvisaCadastro(nomeClasse_);
}

// A class with an EXCLUIDO field and a key has its row marked 'S'; others lose the row. The result
// is true only when a DELETE was sent, so marking a row returns false, and it also skips Estornar
// and DepoisDeApagar.
bool TClasseBase::Apagar() {
  AntesDeApagar();
  const bool proprio = AbreLoteProprio();
  try {
    bool apagou = false;
    auto chaves = CamposChave();
    if (const TCampos* excluido = CampoByName("EXCLUIDO"); excluido && !chaves.empty()) {
      const TCampos& k = *chaves.front();
      // Only a key that reads as a number above zero is marked. Otherwise nothing is queued here,
      // and a batch opened by this call ends in a rollback.
      if (qv::data::ParseNumero(k.Valor().AsString()).value_or(0) > 0)
        GatewaySQL().Executa("UPDATE " + TabelaPropria() + " SET " + excluido->NomeBancoDados() + " = 'S' WHERE " +
                                 k.NomeBancoDados() + " = " + SqlLiteral(k.Valor(), k.TipoCampo()),
                             nomeClasse_);
    } else {
      // With no key fields all_of is true as well, so such a class is refused here before any
      // DELETE is built.
      if (std::all_of(chaves.begin(), chaves.end(), [](const TCampos* c) { return ChaveSemValor(c->Valor()); }))
        throw AppError("Falha ao Excluir!");
      Estornar();
      GatewaySQL().Executa(MontaDelete(), nomeClasse_);
      DepoisDeApagar();
      apagou = true;
    }
    FechaLoteProprio(proprio);
    AvisaCadastro(nomeClasse_);
    return apagou;
  } catch (...) {
    if (proprio) GatewaySQL().RollbackWeb();
    throw;
  }
}

// Adds at most one message per field. Empty content passes, as a missing value is judged in Valida
// by whether the field is required.
void TClasseBase::ValidaConteudoCampo(const TCampos& c) {
  const Variant& v = c.Valor();
  if (Vazio(v)) return;
  const std::string texto = v.AsString();
  bool valido = true;
  switch (c.FormatacaoEspecial()) {
    case teCPF: valido = API::validaCPF(texto); break;
    case teCNPJ: valido = API::validaCNPJ(texto); break;
    // The match is exact: a lowercase "s" is refused.
    case teSimNao: valido = texto == "S" || texto == "N"; break;
    default: break;
  }
  // A text longer than its column is refused before the batch; a display field joined from another
  // table is never written, so its length refuses nothing (a CFOP's long description, read beside
  // the CT-e, stopped its save).
  if (valido && c.TipoCampo() == ftString && c.Size() > 0 && !c.Ligado(TabelaPropria()) &&
      qv::data::utf8::Length(texto) > static_cast<std::size_t>(c.Size()))
    valido = false;
  if (!valido) erros_.push_back(NomeLido(c) + "- Conteúdo Inválido!");
}

// The name shown to the user comes from nomeDoCampo_ when it is set and answers something, and
// from the field's description otherwise.
std::string TClasseBase::NomeLido(const TCampos& c) const {
  std::string nome = nomeDoCampo_ ? nomeDoCampo_(c.NomeCampo()) : std::string();
  return nome.empty() ? c.Descricao() : nome;
}

// Collects all problems instead of stopping at the first, with invalid contents listed ahead of
// missing fields. Success sets validada_, which ValidaOuLanca relies on.
bool TClasseBase::Valida() {
  erros_.clear();
  for (const auto& c : campos_) ValidaConteudoCampo(c);
  for (const auto& c : campos_) {
    if (!c.requerido() || !Vazio(c.Valor())) continue;
    // The empty key that numbers the row is drawn by the server when the row is written; a link to
    // a document's key drawn so is bound to it. Any other empty key column is the user's to fill.
    if ((c.key() && (c.Ligado(TabelaPropria()) || NumeraALinha(c))) || c.ChaveReservada()) continue;
    erros_.push_back(NomeLido(c));
  }
  validada_ = erros_.empty();
  return validada_;
}

namespace bloqueio_detail {

// The edit lock lives in the columns bloqueado and ts_bloqueio; a class whose BLOQUEADO property is
// a flag of its own (a blocked customer) takes no lock.
const TCampos* CampoBloqueio(const TClasseBase& objeto) {
  const TCampos* campo = objeto.CampoByName("BLOQUEADO");
  return campo && campo->NomeBancoDados() == "bloqueado" ? campo : nullptr;
}

// The lock's time as an exact integer (a timestamp does not survive the integer-only answer of the
// key statements): microseconds of the stored clock reading.
constexpr std::string_view kMarca = "(extract(epoch from ts_bloqueio) * 1000000)::bigint";

// Takes the lock and reports its mark in one statement. When the condition matches no row, max
// gives null and coalesce turns it into 0, so 0 means not taken. The text in onde must already
// hold a WHERE, since the condition is joined with AND.
std::string Tomada(const std::string& tabela, const std::string& onde, const std::string& condicao) {
  return "WITH bloqueio AS (UPDATE " + tabela + " SET bloqueado = 'S', ts_bloqueio = CURRENT_TIMESTAMP " + onde +
         " AND " + condicao + " RETURNING ts_bloqueio) SELECT coalesce(max(" + std::string(kMarca) +
         "), 0) FROM bloqueio";
}

// Matches one particular taking of the lock, not just a locked row. A lock stamped 1.5 seconds
// after the epoch has the mark 1500000.
std::string DaMarca(std::int64_t marca) {
  return "bloqueado = 'S' AND " + std::string(kMarca) + " = " + std::to_string(marca);
}

std::filesystem::path Notas() { return qv::os::InstallRoot::Log() / "classes.log"; }

// There is one section per class, so a new note replaces the previous one for that class. A mark
// of zero removes the time and leaves only the code.
void Anota(const std::string& classe, const std::string& codigo, std::int64_t marca) {
  try {
    std::filesystem::create_directories(qv::os::InstallRoot::Log());
    qv::os::IniFile ini(Notas());
    const std::string secao = qv::text::Maiusculas(classe);
    ini.WriteString(secao, "CODIGO", codigo);
    if (marca > 0) ini.WriteString(secao, "TS_BLOQUEIO", std::to_string(marca));
    else ini.DeleteKey(secao, "TS_BLOQUEIO");
    ini.Save();
  } catch (const std::exception&) {
    // The note only lets the next start free a lock left behind; the lock itself is on the server.
  }
}

}  // namespace bloqueio_detail

// Zero and negative settings fall back to 8, because an interval of no hours would make another
// station's fresh lock count as expired.
int TClasseBase::HorasBloqueioVencido() {
  const int horas = qv::os::IniFile(qv::os::InstallRoot::Conf() / "Sistema.ini").ReadInteger("Sistema", "HORASBLOQUEIO", 8);
  return horas > 0 ? horas : 8;
}

// Without a lock column or a key field, only the flag in memory changes and the server is not
// asked.
void TClasseBase::SetBloqueado(bool flag) {
  const TCampos* campo = bloqueio_detail::CampoBloqueio(*this);
  auto chaves = CamposChave();
  if (!campo || chaves.empty()) {
    bloqueado_ = flag;
    return;
  }
  const TCampos& k = *chaves.front();
  const std::string onde = " WHERE " + k.NomeBancoDados() + " = " + SqlLiteral(k.Valor(), k.TipoCampo());
  // A null bloqueado counts as free, which a plain <> would not give in SQL. With the limit at 8
  // hours, a lock taken at 08:00 can be taken over after 16:00.
  if (flag) {
    // One conditional update decides: of two workstations only one finds the row free (or its
    // lock so old that its holder is gone).
    const std::string sql = bloqueio_detail::Tomada(
        TabelaPropria(), onde,
        "(bloqueado IS DISTINCT FROM 'S' OR ts_bloqueio IS NULL OR ts_bloqueio < CURRENT_TIMESTAMP - interval '" +
            std::to_string(HorasBloqueioVencido()) + " hours')");
    // The answer is needed now, to decide whether editing may go on. A refusal throws before the
    // mark, the flag or the note is changed.
    const std::int64_t marca = GatewaySQL().ValorImediato(sql, nomeClasse_).TryInt64().value_or(0);
    if (marca == 0)
      throw AppError("Operação não permitida",
                     "O registro que você está tentando editar já encontra-se em edição em outra máquina");
    marcaBloqueio_ = marca;
  } else {
    // A lock taken over since (this one outlived the setting, or an administrator freed it) is
    // someone else's now.
    GatewaySQL().Executa("UPDATE " + TabelaPropria() + " SET bloqueado = 'N', ts_bloqueio = null " + onde +
                             (marcaBloqueio_ > 0 ? " AND " + bloqueio_detail::DaMarca(marcaBloqueio_) : std::string()),
                         nomeClasse_);
    marcaBloqueio_ = 0;
  }
  bloqueado_ = flag;
  bloqueio_detail::Anota(nomeClasse_, flag ? k.Valor().AsString() : "0", marcaBloqueio_);
}

// Reads the mark of the lock now on the row, whoever holds it, or 0 when the row is not locked.
// AssumeBloqueio takes such a mark as the one seen.
std::int64_t TClasseBase::MarcaBloqueio() {
  auto chaves = CamposChave();
  if (!bloqueio_detail::CampoBloqueio(*this) || chaves.empty()) return 0;
  const TCampos& k = *chaves.front();
  return GatewaySQL()
      .ValorImediato("SELECT coalesce(max(" + std::string(bloqueio_detail::kMarca) + "), 0) FROM " + TabelaPropria() +
                         " WHERE " + k.NomeBancoDados() + " = " + SqlLiteral(k.Valor(), k.TipoCampo()) +
                         " AND bloqueado = 'S'",
                     nomeClasse_)
      .TryInt64()
      .value_or(0);
}

// Takes over a lock only if it is still the one the caller saw. If mark 5000000 was seen and the
// row was locked again at 7000000, no row matches and the result is false. Success stamps a new
// time, so the former holder's release, tied to the old mark, no longer frees the row.
bool TClasseBase::AssumeBloqueio(std::int64_t marcaVista) {
  auto chaves = CamposChave();
  if (!bloqueio_detail::CampoBloqueio(*this) || chaves.empty() || marcaVista <= 0) return false;
  const TCampos& k = *chaves.front();
  const std::string onde = " WHERE " + k.NomeBancoDados() + " = " + SqlLiteral(k.Valor(), k.TipoCampo());
  const std::int64_t marca =
      GatewaySQL()
          .ValorImediato(bloqueio_detail::Tomada(TabelaPropria(), onde, bloqueio_detail::DaMarca(marcaVista)), nomeClasse_)
          .TryInt64()
          .value_or(0);
  if (marca == 0) return false;
  marcaBloqueio_ = marca;
  bloqueado_ = true;
  bloqueio_detail::Anota(nomeClasse_, k.Valor().AsString(), marca);
  return true;
}

// The result has n places whatever the gateway answers, and a 0 marks a key not drawn: asking for
// 3 and receiving 41 and 42 gives 41, 42, 0. Zero or a negative n gives an empty list.
std::vector<std::int64_t> TClasseBase::PegaFaixaGenerator(int n) {
  std::vector<std::int64_t> r(static_cast<std::size_t>(std::max(n, 0)), 0);
  if (n <= 0) return r;
  auto k = GatewaySQL().TiraChaves(TabelaPropria(), n, nomeClasse_);
  for (std::size_t i = 0; i < r.size() && i < k.size(); ++i) r[i] = k[i];
  return r;
}

// The caller's vector is sized and zeroed before the request, and the gateway is given that vector
// to fill.
void TClasseBase::PegaFaixaGenerator(int n, std::vector<std::int64_t>& chaves) {
  chaves.assign(static_cast<std::size_t>(std::max(n, 0)), 0);
  if (n > 0) GatewaySQL().TiraChaves(TabelaPropria(), n, chaves, nomeClasse_);
}

// Returns 0 when no key was drawn, so callers have to test for it.
std::int64_t TClasseBase::ChaveNova() {
  const auto k = PegaFaixaGenerator(1);
  return k.empty() ? 0 : k.front();
}

}  // namespace qv::core
