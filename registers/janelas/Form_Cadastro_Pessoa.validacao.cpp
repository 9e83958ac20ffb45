// The person window's checks before a save, in the order they run, with their messages: dates,
// principal address, phones, roles, required editors, e-mail, identity documents and duplicates,
// contributor type and, for simplified persons, the phones.
#include "registers/janelas/Form_Cadastro_Pessoa.h"

#include <QLineEdit>

#include <algorithm>
#include <cctype>
#include <QTabWidget>

#include "core/base/API.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/net/Sessao.h"
#include "platform/data/DateTime.h"
#include "registers/Pessoa.h"
#include "registers/janelas/JanelasCadastro.h"
#include "reports/Consulta.h"

namespace qv::registers {

using qv::core::Variant;
using qv::data::DataSet;
namespace gui = qv::core::gui;

namespace validacao_detail {

// Compared with CODPAIS: this country switches on the municipality, CPF, CNPJ and duplicate
// checks.
constexpr int kBrasil = 1058;

using janelas::EmEdicao;

// Tells a filled phone from a bare mask: "( ) -" has no digit and counts as blank. The lambda
// takes unsigned char because std::isdigit is undefined for the negative values a plain char can
// give for accented bytes.
bool TemDigito(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Callers treat an empty result as nothing typed, so punctuation and blanks alone do not pass for
// content.
std::string SemMascara(const std::string& s) { return qv::core::API::RemoveCaracter(qv::core::API::RemoveMascara(s), " "); }

}  // namespace validacao_detail

using namespace validacao_detail;

// Checks types "F" and "S"; any other type passes at once, since these dates are read from
// cdsPessoaFisica. Bad dates are gathered first, so one message names them together.
bool TForm_Cadastro_Pessoa::ValidaDatas(const std::string& tipoPessoa) {
  if (tipoPessoa != "F" && tipoPessoa != "S") return true;
  static const std::pair<const char*, const char*> kDatas[] = {{"DATACTPS", " - Data CTPS. "},
                                                               {"DATAPRIMEIRACNH", " - Data Primeira CNH. "},
                                                               {"DATAVALIDADECNH", " - Data Validade CNH. "},
                                                               {"DATARG", " - Data Emissão RG. "},
                                                               {"DATANASCIMENTO", " - Data Nasc. "}};
  // The limit itself is accepted: 1 January 1900 passes, the day before it is refused.
  const qv::data::Date limite(1900, 1, 1);
  std::string invalidas;
  for (const auto& [campo, texto] : kDatas) {
    // A simplified person has just the birth date checked. The string_view makes this a comparison
    // of text; two const char* would compare addresses.
    if (tipoPessoa == "S" && std::string_view(campo) != "DATANASCIMENTO") continue;
    const auto* f = cdsPessoaFisica.FindField(campo);
    // These dates are optional: an absent field, an empty dataset or a null value is skipped, not
    // reported.
    if (!f || cdsPessoaFisica.IsEmpty() || f->IsNull()) continue;
    const auto d = f->AsDate();
    // A zero date counts as not filled in; without that test it would fall below the limit and be
    // reported.
    if (!d.IsZero() && d.Serial() < limite.Serial()) invalidas += std::string(texto) + "\n";
  }
  if (invalidas.empty()) return true;
  gui::API::Mensagem("Data(s) informada(s) inválida(s). Favor corrigir para prosseguir:\r" + invalidas,
                     qv::core::TmAdvertencia);
  return false;
}

// Collects the missing items and shows them in one message. With no address row, street, CEP and
// district are reported, while number and municipality are not, because those two tests need a row
// to read.
bool TForm_Cadastro_Pessoa::validaEnderecoPrincipal() {
  std::string faltam;
  // IsEmpty is tested first, so the field is not read when there is no row.
  auto vazio = [&](const char* campo) {
    return cdsEnderecoPrincipal.IsEmpty() || cdsEnderecoPrincipal.FieldByName(campo).AsString().empty();
  };
  if (vazio("LOGRADOURO")) faltam += "Logradouro\n";
  // A number of 0 is accepted; a negative one counts as missing.
  if (!cdsEnderecoPrincipal.IsEmpty() && cdsEnderecoPrincipal.FieldByName("NUMERO").AsInteger() < 0) faltam += "Número\n";
  // A CEP holding nothing but its mask is also missing. The || keeps the second read from running
  // when there is no row.
  if (vazio("CEP") || SemMascara(cdsEnderecoPrincipal.FieldByName("CEP").AsString()).empty()) faltam += "CEP\n";
  if (vazio("BAIRRO")) faltam += "Bairro\n";
  // An address abroad has no Brazilian municipality, only its country.
  if (!cdsEnderecoPrincipal.IsEmpty() && cdsEnderecoPrincipal.FieldByName("CODPAIS").AsInteger() == kBrasil &&
      cdsEnderecoPrincipal.FieldByName("CODMUNICIPIO").AsInteger() <= 0)
    faltam += "Município\n";
  if (faltam.empty()) return true;
  gui::API::Mensagem("Preencha \n" + faltam, qv::core::TmAdvertencia);
  return false;
}

// Stops at the first failing check, except for the address, whose result is held until the end. It
// also changes data: mask-only phones are blanked, and a duplicate CPF or CNPJ is erased by the
// method that finds it.
bool TForm_Cadastro_Pessoa::ValidaDados() {
  // Kept rather than returned, so after the address message the remaining checks still run and can
  // report their own problem.
  const bool endereco = validaEnderecoPrincipal();

  // A bare mask is never stored.
  if (!EmEdicaoDados()) cdsDados.Edit();
  for (const char* campo : {"TELEFONE1", "TELEFONE2", "CELULAR1", "CELULAR2"})
    if (SemMascara(cdsDados.FieldByName(campo).AsString()).empty()) cdsDados.FieldByName(campo).SetAsString("");
  // Post writes the blanked phones into the row; Edit reopens it so the record is left in edit
  // mode for what follows.
  cdsDados.Post();
  cdsDados.Edit();

  // A role counts when its flag is exactly "S"; an empty or null flag reads as not having it.
  auto papel = [&](const char* flag) { return cdsDados.FieldByName(flag).AsString() == "S"; };
  if (!papel("CLIENTE") && !papel("FORNECEDOR") && !papel("FUNCIONARIO") && !papel("FABRICANTE") &&
      !papel("TRANSPORTADOR")) {
    gui::API::Mensagem("Erro de Validação\nInforme o tipo da pessoa: cliente, fornecedor, funcionário, fabricante "
                       "e/ou transportador.",
                       qv::core::TmAviso);
    return false;
  }
  if (!gui::API::Valida(PaginaDados(), cdsDados)) return false;

  const std::string email = cdsDados.FieldByName("EMAIL").AsString();
  // E-mail is optional: an empty one passes, and a filled one must be well formed.
  if (!email.empty() && !qv::core::API::validaEmail(email)) {
    gui::API::Mensagem("Email inválido, favor verificar!", qv::core::TmAdvertencia);
    return false;
  }

  // Without an address row this is false and the CPF or CNPJ check is skipped, but the save is
  // still refused because endereco is false as well.
  const bool brasil =
      !cdsEnderecoPrincipal.IsEmpty() && cdsEnderecoPrincipal.FieldByName("CODPAIS").AsInteger() == kBrasil;
  const std::string tipo = cdsDados.FieldByName("TIPOPESSOA").AsString();
  // Shared by the "F" and the company branch, which pass their own dataset and the object names of
  // their editors. It fails when no type is chosen, or when a customer or supplier of type "C" has
  // no state registration.
  auto contribuinte = [&](DataSet& ds, const char* editor, const char* lista) {
    const std::string t = ds.FieldByName("TIPOCONTRIBUINTE").AsString();
    if (t.empty()) {
      gui::API::Mensagem("Selecione o tipo de contribuinte!", qv::core::TmAviso);
      // The list lies at the foot of the person's page, below the fold of a small screen: focused, it
      // is scrolled into sight where the user chooses.
      if (auto* w = findChild<QWidget*>(QString::fromLatin1(lista))) w->setFocus(Qt::OtherFocusReason);
      return false;
    }
    // Clears the mark of an earlier attempt before the registration is judged again.
    Marca(editor, false);
    // Trailing blanks are cut from a copy, so a registration of three spaces counts as empty while
    // the field keeps its text.
    std::string ie = ds.FieldByName("INSCRICAOESTADUAL").AsString();
    while (!ie.empty() && ie.back() == ' ') ie.pop_back();
    // Example: type "C", CLIENTE "S" and a blank registration fails; the same person with another
    // type, or as an employee only, passes. No message is shown here, just the mark and the focus.
    if ((papel("CLIENTE") || papel("FORNECEDOR")) && t == "C" && ie.empty()) {
      Marca(editor, true);
      if (auto* w = findChild<QWidget*>(QString::fromLatin1(editor))) w->setFocus();
      return false;
    }
    return true;
  };
  if (tipo == "F") {
    if (!gui::API::Valida(findChild<QWidget*>(QStringLiteral("tsFisica")), cdsPessoaFisica)) return false;
    if (brasil && !qv::core::API::validaCPF(cdsPessoaFisica.FieldByName("CPF").AsString())) {
      gui::API::Mensagem("CPF inválido!", qv::core::TmAviso);
      return false;
    }
    // Runs after the CPF check; a non-empty text means a duplicate was found and the CPF has
    // already been cleared.
    if (const std::string dup = VerificaCPFDuplicado(); !dup.empty()) {
      gui::API::Mensagem(dup + "\n", qv::core::TmAviso);
      return false;
    }
    if (!contribuinte(cdsPessoaFisica, "edtIEFisica", "cmbTipoContribuinteFisica")) return false;
  } else if (tipo == "S") {
    // Filled in the loop's order: 0 and 1 are the telephones, 2 and 3 the mobiles.
    std::string numeros[4];
    int i = 0, preenchidos = 0;
    for (const char* campo : {"TELEFONE1", "TELEFONE2", "CELULAR1", "CELULAR2"}) {
      numeros[i] = cdsDados.FieldByName(campo).AsString();
      if (TemDigito(numeros[i])) ++preenchidos;
      ++i;
    }
    if (preenchidos == 0) {
      gui::API::Mensagem("Preencha um Telefone ou celular!", qv::core::TmAviso);
      return false;
    }
    if (Incluindo || preenchidos < 4) {
      std::string outra;
      qv::reports::TConsulta q;
      // 0 stands for a person not yet stored; otherwise the code of the one being edited is
      // passed.
      const std::int64_t chave = Incluindo ? 0 : cdsDados.FieldByName("CODIGO").AsInteger();
      // The arguments alternate telephone and mobile, hence the indexes 0, 2, 1, 3. The text
      // received in outra completes the message.
      if (q.VerificaTelefone(numeros[0], numeros[2], numeros[1], numeros[3], outra, chave)) {
        gui::API::Mensagem("Telefone já cadastrado\ncliente: " + outra, qv::core::TmAviso);
        return false;
      }
    }
  } else {
    // This branch takes every type other than "F" and "S". The mark is cleared here too, since the
    // checks below can return before contribuinte does it.
    Marca("edtIEJuridica", false);
    if (!gui::API::Valida(findChild<QWidget*>(QStringLiteral("tsJuridica")), cdsPessoaJuridica)) return false;
    if (brasil && !qv::core::API::validaCNPJ(cdsPessoaJuridica.FieldByName("CNPJ").AsString())) {
      gui::API::Mensagem("CNPJ inválido!", qv::core::TmAviso);
      return false;
    }
    if (const std::string dup = VerificaCNPJDuplicado(); !dup.empty()) {
      gui::API::Mensagem(dup + "\n", qv::core::TmAviso);
      return false;
    }
    if (!contribuinte(cdsPessoaJuridica, "edtIEJuridica", "cmbTipoContribuinteJuridica")) return false;
  }
  // Reached when the other checks have passed, so the address alone decides here.
  return endereco;
}

// Returns the message for the user, or an empty text when there is no duplicate or the check does
// not apply (no address row, an address abroad, an invalid CPF). On a hit it also clears, marks
// and focuses the CPF.
std::string TForm_Cadastro_Pessoa::VerificaCPFDuplicado() {
  if (cdsEnderecoPrincipal.IsEmpty() || cdsEnderecoPrincipal.FieldByName("CODPAIS").AsInteger() != kBrasil) return {};
  const std::string cpf = cdsPessoaFisica.FieldByName("CPF").AsString();
  if (!qv::core::API::validaCPF(cpf)) return {};
  Marca("edtCPF", false);
  // Active persons only: a CPF that only an inactive person has may be registered again.
  TPessoa outra;
  outra.SetFiltro("CPF", qv::core::tcIgual, cpf);
  // An edited person is left out of the search, or it would be reported as its own duplicate.
  if (!Incluindo && cdsPessoaFisica.FieldByName("CODPESSOA").AsInteger() > 0)
    outra.SetFiltro("CODIGO", qv::core::tcDiferente, cdsPessoaFisica.FieldByName("CODPESSOA").Value());
  // Older databases may hold the same CPF twice: the first one answers.
  const auto achadas = outra.BDToList();
  if (achadas.empty()) return {};
  // The dataset must be in edit mode before the field can be written.
  if (!EmEdicao(cdsPessoaFisica)) cdsPessoaFisica.Edit();
  cdsPessoaFisica.FieldByName("CPF").SetAsString("");
  Marca("edtCPF", true);
  if (auto* e = findChild<QLineEdit*>(QStringLiteral("edtCPF"))) e->setFocus();
  return "Já existe um cadastro para este CPF\nCódigo: " + achadas.front()->GetCampo("CODIGOEXTERNO").AsString() +
         "\nNome: " + achadas.front()->GetCampo("NOME").AsString();
}

// Works like the CPF check but in two steps: the company row gives CODPESSOA, and the person read
// by that code gives the code and name for the message.
std::string TForm_Cadastro_Pessoa::VerificaCNPJDuplicado() {
  if (cdsEnderecoPrincipal.IsEmpty() || cdsEnderecoPrincipal.FieldByName("CODPAIS").AsInteger() != kBrasil) return {};
  // Compared as the text typed: CNPJs may hold letters.
  const std::string cnpj = cdsPessoaJuridica.FieldByName("CNPJ").AsString();
  auto juridica = qv::core::TRegistroClasses::CriaOuGenerica("TPessoaJuridica");
  juridica->SetFiltro("CNPJ", qv::core::tcIgual, cnpj);
  // The search is limited to the session's network, so the same CNPJ under another CODREDEPESSOA
  // is not reported.
  juridica->SetFiltro("CODREDEPESSOA", qv::core::tcIgual, Variant(qv::core::SessaoAtiva().IDRede()));
  if (!Incluindo && cdsPessoaJuridica.FieldByName("CODPESSOA").AsInteger() > 0)
    juridica->SetFiltro("CODPESSOA", qv::core::tcDiferente, cdsPessoaJuridica.FieldByName("CODPESSOA").Value());
  const auto achadas = juridica->BDToList();
  if (achadas.empty()) return {};
  TPessoa pessoa;
  // The active filter is switched off before the read, so that an inactive owner can be named too.
  pessoa.FiltroAtivo = false;
  pessoa.Read(achadas.front()->GetCampo("CODPESSOA").AsString());
  if (!EmEdicao(cdsPessoaJuridica)) cdsPessoaJuridica.Edit();
  cdsPessoaJuridica.FieldByName("CNPJ").SetAsString("");
  Marca("edtCNPJ", true);
  if (auto* e = findChild<QLineEdit*>(QStringLiteral("edtCNPJ"))) e->setFocus();
  return "Já existe um cadastro para este CNPJ\nCódigo: " + pessoa.GetCampo("CODIGOEXTERNO").AsString() +
         "\nNome: " + pessoa.GetCampo("NOME").AsString();
}

}  // namespace qv::registers
