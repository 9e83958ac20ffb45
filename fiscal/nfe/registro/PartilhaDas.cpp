/*
 * Turns the text of a share file into checked lines and writes those lines to the TPartilhaDas
 * records. The reader works in memory and throws at the first line it cannot accept, so a faulty
 * file never gets as far as the loader. The loader indexes the stored records by month and
 * activity, then updates or inserts line by line inside one batch. Both halves build that key with
 * the same helper, so a pair repeated in the file and a pair already stored are recognised by the
 * same text.
 */
#include "fiscal/nfe/registro/PartilhaDas.h"

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/Lote.h"
#include "core/data/RegistroClasses.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <map>
#include <utility>

namespace qv::nfe {

using qv::data::Currency;
using qv::data::Date;
using qv::data::Variant;

namespace detail_partilhadas {

// The list starts with one empty field, so a text without `;` gives one field and a closing `;`
// adds an empty one: "01/2027;01;" gives three. Quotes have no special meaning here.
std::vector<std::string> Campos(std::string_view linha) {
  std::vector<std::string> campos(1);
  for (char c : linha) {
    if (c == ';') campos.emplace_back();
    else campos.back() += c;
  }
  for (auto& c : campos) c = std::string(qv::text::Apara(c));
  return campos;
}

// "01/2027" or "2027-01".
std::optional<Date> Competencia(const std::string& t) {
  // Both forms have seven characters; the separator's place tells them apart, index 2 in "01/2027"
  // and index 4 in "2027-01".
  std::string mes, ano;
  if (t.size() == 7 && t[2] == '/') mes = t.substr(0, 2), ano = t.substr(3);
  else if (t.size() == 7 && t[4] == '-') ano = t.substr(0, 4), mes = t.substr(5);
  else return std::nullopt;
  if (!qv::text::TodosDigitos(mes) || !qv::text::TodosDigitos(ano)) return std::nullopt;
  const int m = qv::text::LeInteiro<int>(mes).value_or(0), a = qv::text::LeInteiro<int>(ano).value_or(0);
  if (m < 1 || m > 12 || a < 2000 || a > 2999) return std::nullopt;
  return Date(a, m, 1);
}

// The activity must already have its two digits: "1" and "01" would make different keys for the
// same record.
std::string ChaveDe(const Date& competencia, const std::string& atividade) {
  return competencia.ToString() + "|" + atividade;
}

}  // namespace detail_partilhadas

using namespace detail_partilhadas;

std::vector<LinhaPartilhaDas> LeArquivoPartilhaDas(std::string_view texto) {
  std::vector<LinhaPartilhaDas> r;
  std::map<std::string, std::size_t> vistas;
  // Counts blank lines and the header too, so the number in a refusal is the one a text editor
  // shows.
  std::size_t numero = 0;
  bool cabecalho = true;
  // Does not return: the code after a call relies on the check having passed, as when
  // `*competencia` is read.
  const auto recusa = [&](const std::string& motivo) {
    throw qv::core::AppError("Arquivo da partilha do DAS recusado",
                             "Linha " + std::to_string(numero) + ": " + motivo + " Nada foi gravado.");
  };
  while (!texto.empty()) {
    // A last line without a line break gives npos: the whole rest is taken and `texto` becomes
    // empty, which ends the loop.
    const auto fim = texto.find('\n');
    std::string_view linha = texto.substr(0, fim);
    texto = fim == std::string_view::npos ? std::string_view() : texto.substr(fim + 1);
    ++numero;
    if (!linha.empty() && linha.back() == '\r') linha.remove_suffix(1);
    // The UTF-8 mark goes before the blank test; a first line holding nothing else would otherwise
    // pass for the header, and the real header would be read as data.
    if (numero == 1 && linha.substr(0, 3) == "\xEF\xBB\xBF") linha.remove_prefix(3);
    if (qv::text::Apara(linha).empty()) continue;
    // The first line that is not blank is the header, dropped without looking at its content.
    if (std::exchange(cabecalho, false)) continue;
    const auto c = Campos(linha);
    if (c.size() != 5)
      recusa("são esperados 5 campos (competência;atividade;alíquota efetiva;parcela do IBS;parcela da CBS), e há " +
             std::to_string(c.size()) + ".");
    LinhaPartilhaDas l;
    const auto competencia = Competencia(c[0]);
    if (!competencia) recusa("a competência \"" + c[0] + "\" não é um mês (MM/AAAA).");
    l.competencia = *competencia;
    // "1" becomes "01" before the check and the key; "7" becomes "07" and is refused, with the
    // message quoting the text as typed.
    l.atividade = c[1].size() == 1 ? "0" + c[1] : c[1];
    if (l.atividade != "01" && l.atividade != "02" && l.atividade != "03" && l.atividade != "04")
      recusa("a atividade \"" + c[1] + "\" não é 01, 02, 03 nem 04.");
    // Entry k takes the field k + 2, so the order here must follow the file's columns.
    const std::pair<const char*, Currency*> valores[] = {
        {"alíquota efetiva", &l.aliquotaEfetiva}, {"parcela do IBS", &l.partilhaIbs}, {"parcela da CBS", &l.partilhaCbs}};
    for (std::size_t k = 0; k < 3; ++k) {
      const auto v = Currency::Parse(c[k + 2]);
      if (!v || *v < Currency() || *v > Currency::FromInt(100))
        recusa("a " + std::string(valores[k].first) + " \"" + c[k + 2] + "\" não é um percentual de 0 a 100.");
      *valores[k].second = *v;
    }
    // An emplace on a known key leaves the first entry alone, so `onde->second` is still the
    // earlier line's number.
    const auto [onde, nova] = vistas.emplace(ChaveDe(l.competencia, l.atividade), numero);
    if (!nova)
      recusa("a competência " + c[0] + " e a atividade " + l.atividade + " já estão na linha " +
             std::to_string(onde->second) + ".");
    r.push_back(std::move(l));
  }
  if (r.empty()) throw qv::core::AppError("Arquivo da partilha do DAS recusado", "O arquivo não tem nenhuma linha de partilha.");
  return r;
}

CargaPartilhaDas CarregaPartilhaDas(const std::vector<LinhaPartilhaDas>& linhas) {
  CargaPartilhaDas r;
  // What the company has: a month and activity found is replaced in place.
  std::map<std::string, std::shared_ptr<qv::core::TClasseBase>> existentes;
  auto pesquisa = qv::core::TRegistroClasses::CriaOuGenerica("TPartilhaDas");
  for (auto& o : pesquisa->BDToList())
    existentes[ChaveDe(o->GetCampo("COMPETENCIA").AsDateTime().GetDate(),
                       std::string(qv::text::Apara(o->GetCampo("CATIVSN").AsString())))] = std::move(o);
  // Owned outside the lambda, so the new records are still alive while EmLote finishes.
  std::vector<std::unique_ptr<qv::core::TClasseBase>> novas;
  qv::core::EmLote("TPartilhaDas", [&] {
    for (const auto& l : linhas) {
      // Records added in this run do not enter `existentes`: a pair given twice would be inserted
      // twice. The list must come without repeats, as LeArquivoPartilhaDas delivers it.
      const auto e = existentes.find(ChaveDe(l.competencia, l.atividade));
      qv::core::TClasseBase* o = nullptr;
      if (e != existentes.end()) {
        o = e->second.get();
      } else {
        novas.push_back(qv::core::TRegistroClasses::CriaOuGenerica("TPartilhaDas"));
        o = novas.back().get();
        o->SetCampo("COMPETENCIA", Variant(l.competencia));
        o->SetCampo("CATIVSN", Variant(l.atividade));
      }
      o->SetCampo("ALIQUOTAEFETIVA", Variant(l.aliquotaEfetiva));
      o->SetCampo("PARTILHAIBS", Variant(l.partilhaIbs));
      o->SetCampo("PARTILHACBS", Variant(l.partilhaCbs));
      // A found record is updated and counted as changed even when the three values equal the
      // stored ones.
      if (e != existentes.end()) {
        o->Atualiza();
        ++r.alteradas;
      } else {
        o->Insere();
        ++r.incluidas;
      }
    }
  });
  return r;
}

}  // namespace qv::nfe
