/*
 * Compares a tax file with the records it is made from and stops the generation with
 * GenerationRefused where they disagree. Registration data is checked by itself; access keys are
 * taken apart, compared with their documents and later looked for in the finished text; item sums
 * are held against document totals. DocumentosDoArquivo counts documents by identity, in a fixed
 * order: Espera for each document, then Escritos over the whole text, then NomeiaOPrimeiro if
 * something is missing. Its current document, name and identity are shared between those calls.
 */
#include "server/taxfiles/VerificacaoArquivo.h"

#include "platform/text/Documentos.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Leiaute.h"
#include "server/Database.h"
#include "server/taxfiles/EfdCampos.h"
#include "server/taxfiles/TaxFileGenerator.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <map>
#include <unordered_map>
#include <vector>

namespace qvserver::verificacao {

namespace {

// Money as people read it in a message: "1.234,56".
std::string Reais(std::int64_t centavos) {
  const bool negativo = centavos < 0;
  std::int64_t a = negativo ? -centavos : centavos;
  std::string inteiro = std::to_string(a / 100);
  // Points go in from the right, so an insertion does not move the places still to come: 123456789
  // cents has "1234567" before the comma, which becomes "1234.567" and then "1.234.567". Stopping
  // at 0 keeps "123" from gaining a leading point.
  for (int i = static_cast<int>(inteiro.size()) - 3; i > 0; i -= 3) inteiro.insert(static_cast<std::size_t>(i), ".");
  char c[8];
  std::snprintf(c, sizeof c, ",%02lld", static_cast<long long>(a % 100));
  return (negativo ? "-" : "") + inteiro + c;
}

// Gives the refusals one frame: who, register, field, reason. porque continues a sentence that
// quem began, so it starts with a verb, as in "tem o CNPJ ...".
[[noreturn]] void Recusa(const std::string& quem, std::string_view registro, std::string_view campo,
                         const std::string& porque) {
  throw GenerationRefused("Nenhum arquivo foi gerado: " + quem + " (registro " + std::string(registro) + ", campo " +
                          std::string(campo) + ") " + porque);
}

// The municipality's state in the IBGE table; empty when the code is not there.
std::string UfDoMunicipio(Snapshot& s, std::string_view codigo) {
  // Two answers mean that there is no state: empty for a code not fit to be asked about, and "?"
  // when the table gave no row or no state for it.
  std::string uf;
  // The code is joined into the statement as a bare number, so it must be digits only, and nine
  // digits still fit a 32-bit integer.
  if (codigo.empty() || codigo.find_first_not_of("0123456789") != std::string_view::npos || codigo.size() > 9) return uf;
  s.query("SELECT coalesce(mun_ds_uf, '') FROM auxiliares.municipio WHERE mun_cd_municipio = " + std::string(codigo),
          [&](const RowView& v) { uf = v.text(0); });
  return uf.empty() ? std::string("?") : uf;
}

// An empty uf skips the comparison of states and leaves only the test that the code exists.
void Municipio(Snapshot& s, const std::string& quem, std::string_view registro, std::string_view campo,
               std::string_view codigo, std::string_view uf) {
  const std::string doCodigo = UfDoMunicipio(s, codigo);
  // The empty code is told apart first, because UfDoMunicipio answers empty for it just as it does
  // for a malformed one, and the two have different messages.
  if (codigo.empty()) Recusa(quem, registro, campo, "não tem o código do município.");
  if (doCodigo == "?" || doCodigo.empty())
    Recusa(quem, registro, campo, "tem o código de município " + std::string(codigo) + ", que não está na tabela do IBGE.");
  if (!uf.empty() && doCodigo != uf)
    Recusa(quem, registro, campo, "tem o município " + std::string(codigo) + ", que é de " + doCodigo + ", e não de " +
                                      std::string(uf) + ".");
}

// uf selects the rule the digits are checked by. An empty inscription and "ISENTO" pass, since
// neither has digits to check.
void InscricaoEstadual(const std::string& quem, std::string_view registro, std::string_view ie, std::string_view uf) {
  if (ie.empty() || ie == "ISENTO") return;
  if (!qv::text::ValidarIE(ie, uf))
    Recusa(quem, registro, "IE", "tem a inscrição estadual " + std::string(ie) + ", que não confere com os dígitos da " +
                                     "regra de " + std::string(uf.empty() ? "(sem UF)" : uf) + ".");
}

}  // namespace

// The first check that fails throws, so a message names one problem at a time. uf is the state
// that both the municipality and the inscription have to agree with.
void Estabelecimento(Snapshot& s, std::string_view cnpj, std::string_view ie, std::string_view uf,
                     std::string_view codMun, std::string_view registro) {
  const std::string quem = "a empresa";
  if (!qv::text::ValidarCNPJ(cnpj))
    Recusa(quem, registro, "CNPJ", "tem o CNPJ " + qv::text::FormatarCNPJ(cnpj) + ", que não confere com os seus dígitos.");
  Municipio(s, quem, registro, "COD_MUN", codMun, uf);
  InscricaoEstadual(quem, registro, ie, uf);
}

// The CPF is checked even when empty, and the message then shows "(vazio)"; the CNPJ is checked
// only when there is one. No state is passed for the municipality, so it only has to exist in the
// table.
void Contador(Snapshot& s, std::string_view cpf, std::string_view cnpj, std::string_view codMun) {
  const std::string quem = "o contador da empresa";
  if (!qv::text::ValidarCPF(cpf))
    Recusa(quem, "0100", "CPF", "tem o CPF " + (cpf.empty() ? std::string("(vazio)") : qv::text::FormatarCPF(cpf)) +
                                    ", que não confere com os seus dígitos.");
  if (!cnpj.empty() && !qv::text::ValidarCNPJ(cnpj))
    Recusa(quem, "0100", "CNPJ", "tem o CNPJ " + qv::text::FormatarCNPJ(cnpj) + ", que não confere com os seus dígitos.");
  Municipio(s, quem, "0100", "COD_MUN", codMun, {});
}

void Participantes(Snapshot& s, const std::set<std::int64_t>& participantes, std::string_view registro) {
  // Returns before building the statement, as there would be no one to look up.
  if (participantes.empty()) return;
  std::vector<std::vector<std::string>> pessoas;
  // The loop below reads the columns by position: 0 code, 1 name, 2 CNPJ, 3 CPF, 4 inscription, 5
  // state, 6 municipality, 7 country. A column put in the middle would shift them, and one added
  // at the end needs the 8 in the copy loop raised.
  s.query("SELECT p.pes_cd_pessoa, coalesce(p.pes_ds_nome, ''), "
          "upper(regexp_replace(coalesce(j.pju_ds_cnpj, ''), '[^0-9A-Za-z]', '', 'g')), "
      "regexp_replace(coalesce(f.pfi_ds_cpf, ''), '\\D', '', 'g'), "
          "upper(regexp_replace(coalesce(j.pju_ds_inscricaoestadual, f.pfi_ds_ie, ''), '[^0-9A-Za-z]', '', 'g')), "
          "coalesce(a.uf, ''), coalesce(a.codmunicipio::text, ''), coalesce(a.codpais::text, '') FROM public.pessoa p "
      "LEFT JOIN public.pessoa_juridica j ON j.pju_cd_pessoa = p.pes_cd_pessoa "
      "LEFT JOIN public.pessoa_fisica f ON f.pfi_cd_pessoa = p.pes_cd_pessoa "
          "LEFT JOIN public.pessoaenderecoprincipal a ON a.codigopessoa = p.pes_cd_pessoa "
          "WHERE p.pes_cd_pessoa = ANY(" + spedfiscaldetail::Lista(participantes) + ") ORDER BY p.pes_cd_pessoa",
          [&](const RowView& v) {
            std::vector<std::string> l;
            // The values are copied into strings because they are used after the query has ended.
            for (int i = 0; i < 8; ++i) l.emplace_back(v.text(i));
            pessoas.push_back(std::move(l));
          });
  // Checked once read: a check that looks a municipality up cannot run while the rows still come.
  for (const auto& l : pessoas) {
    // An empty country is treated as Brazil, so a participant without one is still checked.
    const std::string& pais = l[7];
    if (!pais.empty() && pais != "1058") continue;  // abroad: no Brazilian number to check
    const std::string quem = "o participante " + l[0] + " (" + l[1] + ")";
    const std::string &cnpj = l[2], &cpf = l[3], &ie = l[4], &uf = l[5];
    // A CNPJ, when there is one, decides alone; the CPF is looked at only without it, and a
    // participant with neither passes this step.
    if (!cnpj.empty()) {
      if (!qv::text::ValidarCNPJ(cnpj))
        Recusa(quem, registro, "CNPJ", "tem o CNPJ " + qv::text::FormatarCNPJ(cnpj) + ", que não confere com os seus dígitos.");
    } else if (!cpf.empty() && !qv::text::ValidarCPF(cpf)) {
      Recusa(quem, registro, "CPF", "tem o CPF " + qv::text::FormatarCPF(cpf) + ", que não confere com os seus dígitos.");
    }
    InscricaoEstadual(quem, registro, ie, uf);
    // Municipio refuses an empty code, so a participant without a municipality has to be kept away
    // from it.
    if (!l[6].empty()) Municipio(s, quem, registro, "COD_MUN", l[6], uf);
  }
}

namespace {

// `valor`'s digits with zeros on the left up to `n` (a series "1" is the key's "001").
std::string Zeros(std::string_view valor, std::size_t n) {
  // Never cuts: "1000" stays "1000" for n = 3 and so cannot match a three-digit part of a key. An
  // empty value becomes all zeros, "000" for a series.
  std::string v(valor);
  return v.size() < n ? std::string(n - v.size(), '0') + v : v;
}

// What of the document the key names otherwise than the record: the first difference, in the
// words of a message ("o número é 777777777, e o documento tem 000000900"), or empty. The CF-e
// SAT's key holds the equipment's serial number and a number of six digits where the others hold
// the series (three) and the number (nine); the point of sale's row keeps no series the key's
// serial number can be told by, so that part is not conferred.
std::string DiferencaDaChave(std::string_view chave, std::string_view modelo, std::string_view serie,
                             std::string_view numero, std::string_view emissor, std::string_view cUF,
                             std::string_view dataIso) {
  const bool cfe = modelo == "59";
  // One piece of the key: its first position counted from 0, its length, and what the record says
  // it should hold. An empty esperado leaves the piece unchecked.
  struct Parte {
    const char* nome;
    std::size_t inicio, tamanho;
    std::string esperado;
  };
  std::string aamm;
  // The key holds the date as two digits of the year and two of the month: "2024-03-15" gives
  // "2403". A date shorter than "yyyy-mm" leaves aamm empty, and the piece unchecked.
  if (dataIso.size() >= 7) aamm = std::string(dataIso.substr(2, 2)) + std::string(dataIso.substr(5, 2));
  // The order decides which difference is reported: the model comes first, so a key of another
  // model is named as such and not by its number. In the usual key the number fills positions 25
  // to 33; in the CF-e SAT's it fills 31 to 36. An issuer of 11 characters is a CPF, which the key
  // carries behind three zeros to fill the 14 of a CNPJ.
  const Parte partes[] = {
      {"o modelo", 20, 2, std::string(modelo)},
      {"a série", 22, 3, cfe ? std::string() : Zeros(serie, 3)},
      {"o número", cfe ? 31u : 25u, cfe ? 6u : 9u, Zeros(numero, cfe ? 6 : 9)},
      {"o CNPJ do emitente", 6, 14, emissor.size() == 11 ? "000" + std::string(emissor) : std::string(emissor)},
      {"a UF do emitente", 0, 2, std::string(cUF)},
      {"o ano e mês de emissão", 2, 4, aamm},
  };
  for (const Parte& p : partes) {
    if (p.esperado.empty()) continue;  // nothing of the record to confer with
    const std::string_view naChave = chave.substr(p.inicio, p.tamanho);
    if (naChave != p.esperado)
      return std::string(p.nome) + " é " + std::string(naChave) + ", e o documento tem " + p.esperado;
  }
  return {};
}

}  // namespace

// The first two digits of an IBGE municipality code are its state's: 3550308 gives 35. The min
// covers a shorter code, and an empty one leaves cUF_ empty, so the state of own documents is not
// compared.
ConferenciaDeChaves::ConferenciaDeChaves(OndeVaiAChave onde, std::string_view cnpj, std::string_view codMun)
    : onde_(std::move(onde)), cnpj_(cnpj), cUF_(codMun.substr(0, std::min<std::size_t>(2, codMun.size()))) {}

// Takes one document through three refusals: a key that is absent, one whose check digit fails,
// and one that says something else than the record. A key that passes and has a field in the file
// is kept in escritas_, to be looked for once the file is written.
void ConferenciaDeChaves::Confere(std::string_view tipo, std::string_view modelo, std::string_view serie,
                                  std::string_view numero, std::string_view chaveLida, std::string_view dataIso,
                                  bool propria, std::string_view cnpjDoParticipante, std::string_view cpfDoParticipante,
                                  std::string_view ufDoParticipante) {
  // The caller's function says which register and field take this document's key; an empty field
  // name means that the register has none.
  const CampoDaChave campo = onde_(tipo, modelo);
  // Named only where a refusal or the written keys need it.
  const auto documento = [&] { return "o documento " + Documento(tipo, modelo, serie, numero, dataIso); };
  const std::string_view nomeDoCampo = campo.campo.empty() ? std::string_view("CHV") : std::string_view(campo.campo);
  // An absent key is refused only where the file has a field for it. A key that is present is
  // checked either way.
  if (chaveLida.empty()) {
    if (campo.campo.empty()) return;  // the file's register for it has no key to fill
    Recusa(documento(), campo.registro, nomeDoCampo,
           "não tem a chave de acesso, que o campo leva para todo documento do modelo " + std::string(modelo) +
               ", de emissão própria ou de terceiros.");
  }
  // Brings the stored text to the key's bare characters, as Escritas does with the file's fields,
  // so that the two can be compared as equal strings.
  const std::string chave = qv::text::CaracteresChave(chaveLida);
  if (!qv::text::ChaveConfere(chave))
    Recusa(documento(), campo.registro, nomeDoCampo,
           "tem a chave de acesso " + std::string(chaveLida) + ", que não confere com o seu dígito.");
  // A received note's issuer is its participant, by the CNPJ or the CPF its register holds.
  const std::string emissor = propria ? cnpj_ : !cnpjDoParticipante.empty() ? std::string(cnpjDoParticipante)
                                                                             : std::string(cpfDoParticipante);
  // The issuer's state: the establishment's of an own document, a received one's its participant's,
  // by the IBGE code of its address's municipality (a participant abroad, or without one, has none).
  const std::string diferenca = DiferencaDaChave(chave, modelo, serie, numero, emissor,
                                                 propria ? std::string_view(cUF_) : ufDoParticipante, dataIso);
  if (!diferenca.empty())
    Recusa(documento(), campo.registro, nomeDoCampo, "tem a chave de acesso " + chave + ", em que " + diferenca + ".");
  // emplace keeps the first document under a key, so a second one with the same key does not
  // replace its description.
  if (!campo.campo.empty()) escritas_.emplace(chave, documento() + " (registro " + campo.registro + ", campo " +
                                                          campo.campo + ")");
}

// States in code what the WHERE of ConsultaDasChaves states in SQL; a model added to one has to be
// added to the other.
bool ConferenciaDeChaves::ComChave(std::string_view modelo, std::string_view situacao) {
  return situacao != "I" && (modelo == "55" || modelo == "65" || modelo == "57" || modelo == "67" || modelo == "59");
}

namespace {

// The period's documents whose keys are read, with what the check confers them with (the columns of
// ConferenciaDeChaves::Confere).
std::string ConsultaDasChaves(Snapshot& s, const std::string& periodo, const std::string& tipos) {
  // Voided numbers (COD_SIT 05) carry no key; every other document of a model identified by its key
  // (NF-e, NFC-e, CT-e, CT-e OS, CF-e SAT) is read: the models and the situation ComChave takes.
  return "SELECT d.tipo, d.modelo, d.serie, d.numero, d.chave, d.data_emissao, d.situacao, d.propria, "
         "upper(regexp_replace(coalesce(j.pju_ds_cnpj, ''), '[^0-9A-Za-z]', '', 'g')), "
         "regexp_replace(coalesce(f.pfi_ds_cpf, ''), '\\D', '', 'g'), left(coalesce(e.codmunicipio::text, ''), 2) "
         "FROM " + DocumentosDoMes(s, periodo) + " d "
         "LEFT JOIN public.pessoa_juridica j ON NOT d.propria AND j.pju_cd_pessoa = d.participante "
         "LEFT JOIN public.pessoa_fisica f ON NOT d.propria AND f.pfi_cd_pessoa = d.participante "
         "LEFT JOIN public.pessoaenderecoprincipal e ON NOT d.propria AND e.codigopessoa = d.participante "
         "WHERE d.tipo IN " + tipos + " AND d.situacao <> 'I' AND d.modelo IN ('55', '65', '57', '67', '59')";
}

// Passes the columns of ConsultaDasChaves by position, so the two must change together; column 6,
// the situation, is skipped. "t" is PostgreSQL's text for true. For an own document the joins
// match nothing, and the last three columns arrive empty.
void ConfereLinha(ConferenciaDeChaves& c, const RowView& v) {
  c.Confere(v.text(0), v.text(1), v.text(2), v.text(3), v.text(4), v.text(5), v.text(7) == "t", v.text(8), v.text(9),
            v.text(10));
}

}  // namespace

// Returns the keys that passed and have a field in the file, each with the words that name its
// document, ready to be given to Escritas when the text is complete.
std::map<std::string, std::string> ChavesEmOrdem(Snapshot& s, const std::string& periodo, const std::string& tipos,
                                                 const OndeVaiAChave& onde, std::string_view cnpj,
                                                 std::string_view codMun) {
  ConferenciaDeChaves c(onde, cnpj, codMun);
  // The order makes the oldest faulty document the one refused, and the same one again if the
  // generation is repeated on the same data.
  s.query(ConsultaDasChaves(s, periodo, tipos) + " ORDER BY d.data_emissao, d.tipo, d.modelo, d.serie, d.numero",
          [&](const RowView& v) { ConfereLinha(c, v); });
  return c.Escritas();
}

// Needs the complete text: a key whose line is still to be written would be taken for a missing
// one. Keys found in the file beyond the expected ones are not refused.
void Escritas(const std::map<std::string, std::string>& chaves, std::string_view arquivo) {
  if (chaves.empty()) return;
  std::set<std::string> achadas;
  // A key is a field of its own between pipes, read as the check reads the stored one (its 44
  // characters, digits and the letters of an alphanumeric CNPJ).
  for (std::size_t i = arquivo.find('|'), j; i != std::string_view::npos; i = j) {
    // The closing pipe becomes the next opening one, so "|a|b|" gives a and then b.
    j = arquivo.find('|', i + 1);
    if (j == std::string_view::npos) break;
    // Length sorts out the fields before anything is copied. The line break between one line's
    // last pipe and the next line's first also arrives here as a field, and is dropped for being
    // too short.
    if (j - i - 1 < 44 || j - i - 1 > 60) continue;
    std::string campo = qv::text::CaracteresChave(arquivo.substr(i + 1, j - i - 1));
    if (campo.size() == 44) achadas.insert(std::move(campo));
  }
  // The map is ordered by key, so with several missing it is the lowest key that is named, not the
  // oldest document.
  for (const auto& [chave, documento] : chaves)
    if (!achadas.count(chave))
      throw GenerationRefused("Nenhum arquivo foi gerado: " + documento + " é do período e não foi escrito no arquivo "
                              "(chave de acesso " + chave + ").");
}

namespace {

// A value of a document's identity as both sides read it, appended to `chave`: blanks at its ends left
// out, and a number (or nothing) without its leading zeros, as a fixed field fills it.
void AcrescentaIdentidade(std::string& chave, std::string_view v) {
  while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
  while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
  // The search also gives npos for an empty text, so an empty value and "000" both become "0", and
  // "000900" becomes "900". A value with any other character keeps its zeros: "0A" stays "0A".
  if (v.find_first_not_of("0123456789") == std::string_view::npos) {
    const std::size_t z = v.find_first_not_of('0');
    v = z == std::string_view::npos ? std::string_view("0") : v.substr(z);
  }
  // The closing pipe keeps neighbouring values apart: "1" and "23" give "1|23|", while "12" and
  // "3" give "12|3|".
  chave.append(v).push_back('|');
}

// Goes through the same normalising as the identities and then drops the closing pipe: "000900"
// gives 900 and an empty text gives 0. What LeDigitos cannot read becomes -1.
std::int64_t NumeroDe(std::string_view v) {
  std::string d;
  AcrescentaIdentidade(d, v);
  d.pop_back();
  return qv::text::LeDigitos<std::int64_t>(d).value_or(-1);
}

// The fields of a line at the positions a layout's table gives (REG or the type at 0), as views into it.
void CamposNasPosicoes(const qv::text::leiaute::Leiaute& l, std::string_view linha, std::vector<std::string_view>& campos) {
  // The vector is reused from line to line to spare allocations. Its views point into linha, so
  // they hold only while the file's text does.
  campos.clear();
  // Reading starts after the first pipe, which puts the register's name at 0: "|C100|0|1|" gives
  // "C100", "0" and "1". Text after the last pipe is not a field.
  if (l.forma == qv::text::leiaute::Forma::Delimitada) {
    for (std::size_t p = 1; p < linha.size();) {
      const std::size_t q = linha.find('|', p);
      if (q == std::string_view::npos) break;
      campos.push_back(linha.substr(p, q - p));
      p = q + 1;
    }
    return;
  }
  // In a fixed-width line the first two characters name the record type; a type the layout does
  // not have leaves campos empty.
  const auto it = l.registros.find(std::string(linha.substr(0, 2)));
  if (it == l.registros.end()) return;
  // p adds up the widths: fields of 2, 14 and 14 characters start at 0, 2 and 16. The min keeps
  // that start inside a line shorter than its layout, which then gives empty fields where substr
  // would throw.
  std::size_t p = 0;
  for (const auto& c : it->second.campos) {
    campos.push_back(linha.substr(std::min(p, linha.size()), static_cast<std::size_t>(c.tamanho)));
    p += static_cast<std::size_t>(c.tamanho);
  }
}

}  // namespace

bool DoModelo(const DocumentoDoPeriodo& d, std::initializer_list<const char*> modelos) {
  return std::find_if(modelos.begin(), modelos.end(), [&](const char* m) { return d.modelo == m; }) != modelos.end();
}

// Describes a register with one line for each document; the empty range fields make Espera count
// lines instead of looking for numbers in ranges. A received document adds its participant to the
// identity, because two suppliers may use the same series and number.
Destino RegistroEfd(const DocumentoDoPeriodo& d, std::string registro) {
  Destino destino{std::move(registro), {{"IND_EMIT", d.propria ? "0" : "1"}, {"COD_MOD", d.modelo}, {"SER", d.serie},
                                       {"NUM_DOC", d.numero}}, "", "", ""};
  if (!d.propria) destino.campos.emplace_back("COD_PART", d.participante);
  return destino;
}

// The text ends without an ORDER BY, because NomeiaOPrimeiro appends one that refers to the
// columns by number. Moving a column therefore changes both that order and what LeLinha reads.
std::string ConsultaDosDocumentos(Snapshot& s, const TaxFileRequest& r, bool comDocumentoDoParticipante) {
  const std::string e = std::to_string(r.empresa), ini = "'" + r.primeiroDia() + "'::date",
                    fim = "'" + r.ultimoDia() + "'::date", amb = std::to_string(r.ambiente);
  const std::string periodo = e + ", " + ini + ", " + fim + ", " + amb;
  // The kept documents; the NFS-e the company issued, which the extraction's documents do not hold; the
  // service notes it took (model 0) by the number as typed, which is text.
  const std::string documento = comDocumentoDoParticipante ? ", coalesce(nullif(p.cnpj, ''), p.cpf, '')" : ", ''";
  // The branches of the UNION ALL must give the same nine columns in the same order. The first
  // leaves out the model 00 service notes that the last one brings in, so they are not awaited
  // twice. "< fim + 1" takes in the whole last day whatever its hour: for March, up to just before
  // midnight of 1 April.
  return
      "SELECT d.tipo, d.modelo, d.propria, coalesce(d.participante::text, ''), d.serie, d.numero::text, "
      "d.data_emissao, d.situacao" + documento + " FROM " + DocumentosDoMes(s, periodo) + " d " +
      (comDocumentoDoParticipante ? "LEFT JOIN " + ParticipantesDoMes(s, periodo) + " p ON p.participante = d.participante "
                                  : std::string()) +
      "WHERE NOT (d.tipo = 'NFSE_ENTRADA' AND d.modelo = '00') "
      "UNION ALL SELECT 'NFSE', '', true, coalesce(n.nfs_cd_tomador::text, ''), coalesce(n.nfs_cd_serie, ''), "
      "coalesce(nullif(n.nfs_ds_numero_nfs, ''), n.nfs_cd_numero::text, ''), n.nfs_dt_emissao::date, "
      "CASE n.nfs_cd_situacao WHEN 3 THEN 'C' ELSE 'A' END, '' FROM public.nfs n WHERE n.nfs_cd_empresa = " + e +
      " AND coalesce(n.nfs_fl_ambiente, 2) = " + amb + " AND n.nfs_cd_situacao IN (2, 3) AND n.nfs_dt_emissao >= " + ini +
      " AND n.nfs_dt_emissao < " + fim + " + 1 "
      "UNION ALL SELECT 'NFSE_ENTRADA', '00', false, coalesce(v.nse_cd_codfornecedor::text, ''), "
      "coalesce(v.nse_ds_serie, ''), coalesce(v.nse_ds_numero, ''), v.nse_dt_emissao::date, 'A', '' "
      "FROM public.nfsentrada v WHERE v.nse_cd_empresa = " + e + " AND coalesce(v.nse_cd_modelo, 0) = 0 AND "
      "v.nse_dt_entrada >= " + ini + " AND v.nse_dt_entrada < " + fim + " + 1";
}

DocumentosDoArquivo::DocumentosDoArquivo(const qv::text::leiaute::Leiaute& l, OndeVaiODocumento onde)
    : l_(l), onde_(std::move(onde)) {}

// Works out where the document in d_ belongs. It leaves the signature's name in nome_ and the
// document's identity in chave_, and returns the signature, or null when there is no register for
// it. The next call overwrites both members, so callers use them at once.
DocumentosDoArquivo::Assinatura* DocumentosDoArquivo::Le() {
  namespace lt = qv::text::leiaute;
  const Destino destino = onde_(d_);
  if (destino.registro.empty()) {
    // A reason in fora means the document is left out knowingly. Without one the file has no place
    // for it, and semRegistro_ stays set from then on, which makes Escritos answer false.
    semRegistro_ = semRegistro_ || destino.fora.empty();
    return nullptr;
  }
  // The name is made of the register and its field names, not of values, so documents identified
  // by different fields get separate signatures. For RegistroEfd with C100, own documents give
  // "C100||IND_EMIT|COD_MOD|SER|NUM_DOC" and received ones the same with "|COD_PART" at the end.
  nome_ = destino.registro + "|" + destino.inicio;
  chave_.clear();
  for (const auto& [campo, valor] : destino.campos) nome_ += "|" + campo, AcrescentaIdentidade(chave_, valor);
  auto [it, nova] = assinaturas_.try_emplace(nome_);
  Assinatura& a = it->second;
  // The positions are looked up in the layout only when a signature is new; later documents of the
  // same kind reuse them.
  if (nova) {
    a.registro = destino.registro, a.inicio = destino.inicio, a.fim = destino.fim;
    const lt::Registro& reg = l_.Do(destino.registro);
    for (const auto& [campo, valor] : destino.campos) a.campos.push_back(campo), a.posicoes.push_back(lt::Posicao(l_, reg, campo));
    // The range's first and last number go in after the identity's positions, and Escritos counts
    // on finding them as the last two.
    if (!a.inicio.empty()) a.posicoes.push_back(lt::Posicao(l_, reg, a.inicio)), a.posicoes.push_back(lt::Posicao(l_, reg, a.fim));
  }
  return &a;
}

// Reads the nine columns in the order ConsultaDosDocumentos gives them, copying each into d_
// because the row's text is not kept.
void DocumentosDoArquivo::LeLinha(const RowView& v) {
  d_.tipo.assign(v.text(0)), d_.modelo.assign(v.text(1)), d_.propria = v.text(2) == "t";
  d_.participante.assign(v.text(3)), d_.serie.assign(v.text(4)), d_.numero.assign(v.text(5));
  d_.data.assign(v.text(6)), d_.situacao.assign(v.text(7)), d_.documentoParticipante.assign(v.text(8));
}

void DocumentosDoArquivo::Espera(const DocumentoDoPeriodo& d) {
  d_ = d;
  Espera();
}

// Two documents of the same identity await two lines, so a count is kept and not a mere mark. For
// a range register the number is set aside beside the identity, to be looked for among the file's
// ranges.
void DocumentosDoArquivo::Espera() {
  Assinatura* a = Le();
  if (!a) return;
  if (a->inicio.empty()) ++a->esperadas[chave_];
  else a->naFaixa.emplace_back(chave_, NumeroDe(d_.numero));
}

// True only when nothing is missing and no document was left without a register. It takes the
// lines found off the awaited counts themselves, so it is meant to run once, after the last
// Espera.
bool DocumentosDoArquivo::Escritos(std::string_view arquivo) {
  namespace lt = qv::text::leiaute;
  // The file's lines of those registers, each taken from what its identity awaits.
  std::map<std::string, std::vector<Assinatura*>> porRegistro;
  // The pointers stay good during the scan because nothing is added to assinaturas_ until it ends.
  for (auto& [n, a] : assinaturas_) porRegistro[a.registro].push_back(&a);
  const bool delimitada = l_.forma == lt::Forma::Delimitada;
  std::vector<std::string_view> campos;
  for (std::size_t i = 0; i < arquivo.size();) {
    // A last line without CR LF is still read: npos takes the rest of the text and ends the loop.
    const std::size_t f = arquivo.find("\r\n", i);
    const std::string_view linha = arquivo.substr(i, f == std::string_view::npos ? std::string_view::npos : f - i);
    i = f == std::string_view::npos ? arquivo.size() : f + 2;
    // In "|C100|0|" the second pipe is at 5, so four characters are taken from position 1.
    const std::string_view reg = delimitada ? linha.substr(1, linha.find('|', 1) - 1) : linha.substr(0, 2);
    const auto it = porRegistro.find(std::string(reg));
    if (it == porRegistro.end()) continue;
    CamposNasPosicoes(l_, linha, campos);
    // A line is tried against every signature of its register. In the registers of RegistroEfd,
    // IND_EMIT is part of the identity, so an own document's line does not settle a received one.
    for (Assinatura* a : it->second) {
      chave_.clear();
      for (std::size_t k = 0; k < a->campos.size(); ++k)
        AcrescentaIdentidade(chave_, a->posicoes[k] < campos.size() ? campos[a->posicoes[k]] : std::string_view());
      if (a->inicio.empty()) {
        // The count falls below zero when the file has more lines than documents; only a count
        // still above zero is reported as missing.
        if (const auto e = a->esperadas.find(chave_); e != a->esperadas.end()) --e->second;
      } else if (a->posicoes.back() < campos.size()) {
        // Kept as (first, last) pairs, so that the sort below orders them by their first number.
        a->faixas[chave_].emplace_back(NumeroDe(campos[a->posicoes[a->posicoes.size() - 2]]), NumeroDe(campos[a->posicoes.back()]));
      }
    }
  }
  // What is still awaited; a range register's numbers each in one of the file's ranges of its identity.
  faltam_.clear();
  for (auto& [n, a] : assinaturas_) {
    for (const auto& [k, quantos] : a.esperadas)
      if (quantos > 0) faltam_[n][k] = quantos;
    // Each identity's ranges by their first number, each carrying the furthest end of those up to it: a
    // number is covered when the last range that starts at or before it reaches it.
    for (auto& [k, f] : a.faixas) {
      std::sort(f.begin(), f.end());
      // With ranges 1-100, 20-30 and 50-60 the ends become 100, 100 and 100. Number 70 is then
      // judged by the range starting at 50 and found covered, where its own end of 60 would have
      // missed the range 1-100.
      for (std::size_t j = 1; j < f.size(); ++j) f[j].second = std::max(f[j].second, f[j - 1].second);
    }
    for (const auto& [k, numero] : a.naFaixa) {
      const auto f = a.faixas.find(k);
      bool coberto = false;
      if (f != a.faixas.end()) {
        // INT64_MAX as the second value places the search after any range that starts at numero
        // itself, so the element before the result is the last one starting at or before it.
        const auto depois = std::upper_bound(f->second.begin(), f->second.end(), std::pair{numero, INT64_MAX});
        coberto = depois != f->second.begin() && std::prev(depois)->second >= numero;
      }
      // The number is joined to the identity: "1|" and 57 give "1|57". NomeiaOPrimeiro has to
      // build the same text to find it again.
      if (!coberto) ++faltam_[n][k + std::to_string(numero)];
    }
  }
  return faltam_.empty() && !semRegistro_;
}

// Meant for after Escritos answered false, with the query whose rows were given to Espera. It
// reads the documents again and refuses by the first one missing, so it ends by throwing and does
// not return to its caller.
void DocumentosDoArquivo::NomeiaOPrimeiro(Snapshot& s, const std::string& consulta) {
  // The numbers are the date, type, model, series and number, which makes the oldest missing
  // document the one named.
  s.query(consulta + " ORDER BY 7, 1, 2, 5, 6", [&](const RowView& v) {
    LeLinha(v);
    Assinatura* a = Le();
    std::string porque;
    if (!a) {
      // Passes over a document left out with a reason; only one that has neither a register nor a
      // reason is reported here.
      if (!semRegistro_ || !onde_(d_).fora.empty()) return;
      porque = " é do período, e o arquivo não tem registro para o seu modelo (" +
               (d_.modelo.empty() ? std::string("sem modelo") : d_.modelo) + ").";
    } else {
      const auto f = faltam_.find(nome_);
      // Returning from the callback only moves on to the next row: this document's signature, or
      // below its identity, has nothing missing.
      if (f == faltam_.end()) return;
      const auto k = f->second.find(a->inicio.empty() ? chave_ : chave_ + std::to_string(NumeroDe(d_.numero)));
      if (k == f->second.end()) return;
      porque = " é do período e não foi escrito no arquivo (registro " + a->registro + ").";
    }
    throw GenerationRefused("Nenhum arquivo foi gerado: o documento " +
                            Documento(d_.tipo, d_.modelo, d_.serie, d_.numero, d_.data) + porque);
  });
  // Reached when none of the rows read again matches what is missing; the file is still refused,
  // without naming a document.
  throw GenerationRefused("Nenhum arquivo foi gerado: um documento do período não foi escrito no arquivo.");
}

std::string Documento(std::string_view tipo, std::string_view modelo, std::string_view serie, std::string_view numero,
                      std::string_view dataIso) {
  // The type decides first, and the model is looked at only for types not in the list. A typical
  // result is "NF-e modelo 55 série 1 nº 900 de 15/03/2024".
  std::string nome = tipo == "NFE"      ? "NF-e"
                     : tipo == "NFSE"   ? "NFS-e"
                     : tipo == "NFCE"   ? "NFC-e"
                     : tipo == "CFE"    ? "CF-e SAT"
                     : tipo == "CTE"    ? "CT-e"
                     : tipo == "CTEOS"  ? "CT-e OS"
                     : tipo == "ENTRADA" ? "nota de entrada"
                     : modelo == "57"    ? "CT-e tomado"
                     : modelo == "67"    ? "CT-e OS tomado"
                                        : "nota de serviço recebida";
  std::string data;
  // A date shorter than "yyyy-mm-dd" is left out of the text instead of being cut wrongly.
  if (dataIso.size() >= 10)
    data = " de " + std::string(dataIso.substr(8, 2)) + "/" + std::string(dataIso.substr(5, 2)) + "/" +
           std::string(dataIso.substr(0, 4));
  return nome + (modelo.empty() ? std::string() : " modelo " + std::string(modelo)) + " série " + std::string(serie) + " nº " + std::string(numero) + data;
}

// Opening a document closes the one before it, so a difference in one is thrown by the call that
// opens the next. The last document has none after it and needs a Fecha of its own.
void Totais::Abre(std::string_view tipo, std::string_view modelo, std::string_view serie, std::string_view numero,
                  std::string_view dataIso, std::string_view campo, std::int64_t totalCentavos) {
  Fecha();
  aberto_ = true;
  tipo_.assign(tipo), modelo_.assign(modelo), serie_.assign(serie), numero_.assign(numero), data_.assign(dataIso);
  campo_.assign(campo);
  total_ = totalCentavos;
  // The sum starts again from zero, so the items of this document have to be added before the next
  // Abre or Fecha.
  soma_ = 0;
}

void Totais::Fecha() {
  if (!aberto_) return;
  // Cleared before the comparison, so a second Fecha, even after a refusal, finds nothing open and
  // does nothing.
  aberto_ = false;
  // The comparison is exact, with no tolerance: 100000 against 99999 cents is refused as
  // "1.000,00" and "999,99".
  if (total_ == soma_) return;
  throw GenerationRefused("Nenhum arquivo foi gerado: o documento " + Documento(tipo_, modelo_, serie_, numero_, data_) +
                          " (" + campo_ + ") tem o total de " + Reais(total_) + ", e os seus itens somam " +
                          Reais(soma_) + ".");
}

}  // namespace qvserver::verificacao
