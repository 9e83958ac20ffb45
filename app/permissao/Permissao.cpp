/*
 * Turns the permission catalogue into a dataset with one row per window and action, lays a user's
 * stored grants over it, checks names against it and writes changes back. A dataset goes through
 * CriaCamposPermissao, ControleForm and CarregaPermissao in that order, because the overlay edits
 * rows that are already there and adds none. CODIGO ties a row to the server: empty means nothing
 * is stored, so a grant is inserted, while a key leads to an update. Grants are text in the
 * dataset and integers when saved, and just 1 grants.
 */
#include "app/permissao/Permissao.h"

#include <map>
#include <string>
#include <utility>

#include "app/permissao/CatalogoPermissao.h"
#include "app/permissao/ConsultaSessao.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/Lote.h"
#include "core/net/DAOConexao.h"
#include "core/net/Notificador.h"
#include "platform/data/DataSet.h"
#include "platform/data/Utf8.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

namespace qv::app {

namespace detail_permissao {

using qv::core::Variant;
using qv::data::DataSet;

constexpr std::string_view kSemPermissao = "Este Usuário não tem permissão para ";
constexpr std::string_view kSemPermissaoAcao = "Este Usuário não tem permissão para executar essa ação!";
constexpr std::string_view kErroCarregar = "Erro verificar permissões do usuário";
constexpr std::string_view kErroGravar = "Erro ao gravar permissões do usuário";

// Upper case of ASCII and Latin-1 letters: the window and action names are Portuguese.
std::u32string SemCaixa(std::string_view s) {
  std::u32string u = qv::data::utf8::Decode(qv::text::Apara(s));
  // Works on code points, since one accented letter is several bytes in UTF-8. Both ranges lie
  // 0x20 above their capitals: ç (0xE7) becomes Ç (0xC7). 0xF7 is the division sign, not a letter,
  // and ÿ (0xFF) stays out because its capital is not in Latin-1.
  for (char32_t& c : u) {
    if (c >= U'a' && c <= U'z') c -= 0x20;
    else if (c >= 0xE0 && c <= 0xFE && c != 0xF7) c -= 0x20;
  }
  return u;
}

// Joins an AppError's message and detail, so when the load or the save raises its own message the
// first cause survives in the new error's detail.
std::string TextoDoErro(const std::exception& e) {
  if (const auto* a = dynamic_cast<const qv::core::AppError*>(&e))
    return a->Detalhe().empty() ? a->Mensagem() : a->Mensagem() + " " + a->Detalhe();
  return e.what();
}

// Null, empty and non-numeric values all read as 0. GravaPermissao relies on this: a row without a
// stored key gives CODIGO 0, which is below 1 and so counts as not stored.
std::int64_t Inteiro(const qv::data::Field& f) {
  const Variant v = f.Value();
  if (v.IsEmptyOrNull()) return 0;
  return qv::core::API::VarToIntDef(v, 0);
}

// Every grant other than "1" refuses; the server keeps refusals as 2.
int GrantoInteiro(std::string_view texto) { return qv::text::Apara(texto) == "1" ? 1 : 2; }

struct LinhaGravada {
  std::int64_t usuario, form, rotina;
  int permissao;
};

}  // namespace detail_permissao

TPermissao::TPermissao() : TClasseBase("TPermissao") {}

void TPermissao::CriaCamposPermissao(qv::data::DataSet& ds, int tamanhoTextos) {
  using enum qv::data::TFieldType;
  // Closing and clearing first lets the same dataset be built again without doubling its fields or
  // keeping old rows.
  if (ds.Active()) ds.Close();
  ds.ClearFieldDefs();
  for (const char* nome : {"CODIGO", "CODUSUARIO", "CODFORM", "CODROTINA"}) ds.AddFieldDef(nome, ftInteger);
  ds.AddFieldDef("PERMISSAO", ftString, 20);
  for (const char* nome : {"NOME_ACAO", "NOME_FORM", "NOME_MODULO", "DESCRICAOFORM"})
    ds.AddFieldDef(nome, ftString, tamanhoTextos);
  ds.CreateDataSet();
}

bool TPermissao::CarregaForm(std::int64_t pUsuario, std::string_view pNomeModulo, std::string_view pCodigoForm,
                             std::string_view pDescricaoForm, std::string_view pNomeForm,
                             std::string_view pCodigoAcao, std::string_view pNomeAcao, qv::data::DataSet& ds) {
  try {
    ds.Append();
    // The inner handler cancels the half-filled record before the outer one turns the error into
    // false; otherwise the dataset would stay in insert state when ControleForm appends its next
    // entry.
    try {
      ds.FieldByName("NOME_MODULO").SetAsString(pNomeModulo);
      ds.FieldByName("CODFORM").SetAsString(pCodigoForm);
      ds.FieldByName("DESCRICAOFORM").SetAsString(pDescricaoForm);
      ds.FieldByName("NOME_FORM").SetAsString(pNomeForm);
      ds.FieldByName("CODROTINA").SetAsString(pCodigoAcao);
      ds.FieldByName("NOME_ACAO").SetAsString(pNomeAcao);
      ds.FieldByName("CODUSUARIO").SetValue(qv::core::Variant(pUsuario));
      ds.FieldByName("PERMISSAO").SetAsString("2");
      ds.Post();
    } catch (...) {
      ds.Cancel();
      throw;
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TPermissao::ControleForm(std::int64_t pUsuario, qv::data::DataSet& ds) {
  try {
    // The result of CarregaForm is ignored on purpose of the loop: one refused entry does not stop
    // the ones after it.
    for (const EntradaCatalogo& e : CatalogoPermissao())
      CarregaForm(pUsuario, e.NomeModulo, std::to_string(e.CodigoForm), e.DescricaoForm, e.NomeForm,
                  std::to_string(e.CodigoAcao), e.NomeAcao, ds);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void TPermissao::CarregaPermissao(std::int64_t pIdUsuario, qv::data::DataSet& ds) {
  using namespace detail_permissao;
  DataSet armazenadas;
  try {
    ConsultaSessao().CarregaPermissoesUsuario(pIdUsuario, armazenadas);
  } catch (const std::exception& e) {
    qv::core::API::raiseException(kErroCarregar, TextoDoErro(e));
  }
  // With nothing stored the dataset stays as ControleForm left it, all refused, and its cursor
  // does not move.
  if (!armazenadas.Active() || armazenadas.IsEmpty()) return;

  // First row of each (window, action) pair, in dataset order.
  std::map<std::pair<std::int64_t, std::int64_t>, int> primeira;
  const qv::data::ControlesParados controles(ds);
  ds.First();
  while (!ds.Eof()) {
    // try_emplace keeps the first record number when a pair repeats. The numbers stay valid
    // through the overlay below, which edits rows but neither appends nor deletes.
    primeira.try_emplace({Inteiro(ds.FieldByName("CODFORM")), Inteiro(ds.FieldByName("CODROTINA"))}, ds.RecNo());
    ds.Next();
  }
  try {
    for (armazenadas.First(); !armazenadas.Eof(); armazenadas.Next()) {
      const auto it =
          primeira.find({Inteiro(armazenadas.FieldByName("CODFORM")), Inteiro(armazenadas.FieldByName("CODROTINA"))});
      if (it == primeira.end()) continue;  // the pair left the catalogue
      // Jumps straight to the row instead of searching the dataset for each stored grant. If two
      // stored rows share a pair, the later one overwrites both key and grant.
      ds.SetRecNo(it->second);
      ds.Edit();
      ds.FieldByName("CODIGO").SetValue(armazenadas.FieldByName("CODIGO").Value());
      const std::string grant(qv::text::Apara(armazenadas.FieldByName("PERMISSAO").AsString()));
      // A blank grant becomes a refusal. Other texts are kept as stored, and VerificaPermissao
      // still refuses whatever is not "1".
      ds.FieldByName("PERMISSAO").SetAsString(grant.empty() ? "2" : grant);
      ds.Post();
    }
  } catch (...) {
    // An error between Edit and Post would leave the row half edited, so the edit is dropped
    // before the error goes on.
    if (ds.State() != qv::data::DataSetState::dsBrowse) ds.Cancel();
    throw;
  }
  ds.First();
}

bool TPermissao::GravaPermissao(qv::data::DataSet& ds, std::int64_t pIDUsuario) {
  using namespace detail_permissao;
  const qv::data::ControlesParados controles(ds);
  try {
    // Within the user window's save the grants join its batch, which the window commits with the
    // user; alone they go in a batch of their own.
    qv::core::NoLote("TPermissao", [&] {
      // The stored rows are read again here, so the comparison is with what the server holds at
      // saving time and not with what it held when the dataset was loaded.
      DataSet armazenadas;
      ConsultaSessao().CarregaPermissoesUsuario(pIDUsuario, armazenadas);
      std::map<std::int64_t, LinhaGravada> porChave;
      if (armazenadas.Active())
        for (armazenadas.First(); !armazenadas.Eof(); armazenadas.Next())
          porChave[Inteiro(armazenadas.FieldByName("CODIGO"))] = {
              Inteiro(armazenadas.FieldByName("CODUSUARIO")), Inteiro(armazenadas.FieldByName("CODFORM")),
              Inteiro(armazenadas.FieldByName("CODROTINA")),
              qv::text::Estreito<int>(Inteiro(armazenadas.FieldByName("PERMISSAO")), "PERMISSAO")};

      for (ds.First(); !ds.Eof(); ds.Next()) {
        const std::int64_t chave = Inteiro(ds.FieldByName("CODIGO"));
        const std::int64_t form = Inteiro(ds.FieldByName("CODFORM"));
        const std::int64_t rotina = Inteiro(ds.FieldByName("CODROTINA"));
        const int grant = GrantoInteiro(ds.FieldByName("PERMISSAO").AsString());
        TPermissao p;
        if (chave < 1) {
          // Without a stored row the pair already reads as refused.
          if (grant != 1) continue;
          p.SetCampo("CODUSUARIO", Variant(pIDUsuario));
          p.SetCampo("CODFORM", Variant(form));
          p.SetCampo("CODROTINA", Variant(rotina));
          p.SetCampo("PERMISSAO", Variant(std::int64_t{grant}));
          p.Insere();
          continue;
        }
        const auto it = porChave.find(chave);
        // A keyed row whose key the fresh read did not return is not written.
        if (it == porChave.end()) continue;
        // With key 51 stored as window 104, action 5, grant 2, a row now set to "1" differs and is
        // updated; key 50 stored as 1 and still "1" sends nothing.
        if (it->second.form == form && it->second.rotina == rotina && it->second.permissao == grant) continue;
        p.SetCampo("CODIGO", Variant(chave));
        p.SetCampo("CODUSUARIO", Variant(Inteiro(ds.FieldByName("CODUSUARIO"))));
        p.SetCampo("CODFORM", Variant(form));
        p.SetCampo("CODROTINA", Variant(rotina));
        p.SetCampo("PERMISSAO", Variant(std::int64_t{grant}));
        p.SetCamposCarregados(true);
        p.Atualiza();
      }
      ds.First();
    });
    return true;
  } catch (const qv::core::SilentAbort&) {
    // Caught ahead of the general handler, so this one reaches the caller unchanged instead of
    // becoming the save error.
    throw;
  } catch (const std::exception& e) {
    qv::core::API::raiseException(kErroGravar, TextoDoErro(e));
  }
}

bool TPermissao::VerificaPermissao(std::string_view pNomeForm, std::string_view pNomeAcao, bool pExibeMensagem) {
  qv::core::TDAOConexao* dao = qv::core::TDAOConexao::Instancia();
  // Without a connection object there is no session dataset to ask, so the answer is a refusal
  // with the general message.
  if (!dao) {
    if (pExibeMensagem) qv::core::Notifica(qv::core::TmAviso, std::string(detail_permissao::kSemPermissaoAcao));
    return false;
  }
  return VerificaPermissao(dao->cdsPermissao, pNomeForm, pNomeAcao, pExibeMensagem);
}

// The window name must match whole, the action name just by its beginning, both without regard to
// case or outer blanks. The first matching row decides: "Alt" finds "Alterar" before "Alterar
// Estoque" because the catalogue runs by action code, and a refusal there is not made up for by a
// later granted row.
bool TPermissao::VerificaPermissao(qv::data::DataSet& ds, std::string_view pNomeForm, std::string_view pNomeAcao,
                                   bool pExibeMensagem) {
  using namespace detail_permissao;
  try {
    const std::u32string form = SemCaixa(pNomeForm);
    const std::u32string acao = SemCaixa(pNomeAcao);
    bool achou = false;
    std::string grant, nomeAcao;
    // An empty action name would match the first action of any window.
    if (!form.empty() && !acao.empty() && ds.Active()) {
      // The search moves the dataset's cursor, so the row the caller was on is remembered and
      // restored after it.
      const int volta = ds.RecNo();
      const qv::data::ControlesParados controles(ds);
      for (ds.First(); !ds.Eof(); ds.Next()) {
        if (SemCaixa(ds.FieldByName("NOME_FORM").AsString()) != form) continue;
        if (!SemCaixa(ds.FieldByName("NOME_ACAO").AsString()).starts_with(acao)) continue;
        achou = true;
        grant = ds.FieldByName("PERMISSAO").AsString();
        nomeAcao = ds.FieldByName("NOME_ACAO").AsString();
        break;
      }
      if (volta > 0) ds.SetRecNo(volta);
    }
    // When a row was found, the refusal names the catalogue's full action and not the caller's
    // shorter text.
    if (achou && qv::text::Apara(grant) == "1") return true;
    if (pExibeMensagem)
      qv::core::Notifica(qv::core::TmAviso,
                         achou ? std::string(kSemPermissao) + nomeAcao + "!" : std::string(kSemPermissaoAcao));
    return false;
  } catch (const std::exception&) {
    // A failure while checking counts as a refusal and shows no message.
    return false;
  }
}

// Uses the dataset just to walk the catalogue: the "2" that ControleForm puts in each row is
// ignored, and 1 is stored for every row.
void TPermissao::CriaPermissao(std::int64_t pIdUsuario) {
  qv::data::DataSet ds;
  CriaCamposPermissao(ds);
  ControleForm(pIdUsuario, ds);
  // 605 inserts: one transaction, so a failure never leaves a user with part of the grants.
  qv::core::NoLote("TPermissao", [&] {
    // Their keys are drawn in the batch's own request, one key step for all of them.
    for (ds.First(); !ds.Eof(); ds.Next()) {
      // A new object for each row, so no field value of the previous insert can remain in the
      // next.
      TPermissao p;
      p.SetCampo("CODUSUARIO", qv::core::Variant(pIdUsuario));
      p.SetCampo("CODFORM", ds.FieldByName("CODFORM").Value());
      p.SetCampo("CODROTINA", ds.FieldByName("CODROTINA").Value());
      p.SetCampo("PERMISSAO", qv::core::Variant(std::int64_t{1}));
      p.Insere();
    }
  });
}

}  // namespace qv::app
