#include "server/taxfiles/VerificacaoArquivo.h"

#include "platform/text/Documentos.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Leiaute.h"
#include "server/Database.h"
#include "server/taxfiles/EfdCampos.h"
#include "server/taxfiles/TaxFileGenerator.h"

#include <algorithm>
#include <tuple>
#include <cstdio>
#include <vector>

namespace qvserver::verificacao {

namespace {

// Money as people read it in a message: "1.234,56".
std::string Reais(std::int64_t centavos) {
  const bool negativo = centavos < 0;
  std::int64_t a = negativo ? -centavos : centavos;
  std::string inteiro = std::to_string(a / 100);
  for (int i = static_cast<int>(inteiro.size()) - 3; i > 0; i -= 3) inteiro.insert(static_cast<std::size_t>(i), ".");
  char c[8];
  std::snprintf(c, sizeof c, ",%02lld", static_cast<long long>(a % 100));
  return (negativo ? "-" : "") + inteiro + c;
}

[[noreturn]] void Recusa(const std::string& quem, std::string_view registro, std::string_view campo,
                         const std::string& porque) {
  throw GenerationRefused("Nenhum arquivo foi gerado: " + quem + " (registro " + std::string(registro) + ", campo " +
                          std::string(campo) + ") " + porque);
}

// The municipality's state in the IBGE table; empty when the code is not there.
std::string UfDoMunicipio(Snapshot& s, std::string_view codigo) {
  std::string uf;
  if (codigo.empty() || codigo.find_first_not_of("0123456789") != std::string_view::npos || codigo.size() > 9) return uf;
  s.query("SELECT coalesce(mun_ds_uf, '') FROM auxiliares.municipio WHERE mun_cd_municipio = " + std::string(codigo),
          [&](const RowView& v) { uf = v.text(0); });
  return uf.empty() ? std::string("?") : uf;
}

void Municipio(Snapshot& s, const std::string& quem, std::string_view registro, std::string_view campo,
               std::string_view codigo, std::string_view uf) {
  const std::string doCodigo = UfDoMunicipio(s, codigo);
  if (codigo.empty()) Recusa(quem, registro, campo, "não tem o código do município.");
  if (doCodigo == "?" || doCodigo.empty())
    Recusa(quem, registro, campo, "tem o código de município " + std::string(codigo) + ", que não está na tabela do IBGE.");
  if (!uf.empty() && doCodigo != uf)
    Recusa(quem, registro, campo, "tem o município " + std::string(codigo) + ", que é de " + doCodigo + ", e não de " +
                                      std::string(uf) + ".");
}

void InscricaoEstadual(const std::string& quem, std::string_view registro, std::string_view ie, std::string_view uf) {
  if (ie.empty() || ie == "ISENTO") return;
  if (!qv::text::ValidarIE(ie, uf))
    Recusa(quem, registro, "IE", "tem a inscrição estadual " + std::string(ie) + ", que não confere com os dígitos da " +
                                     "regra de " + std::string(uf.empty() ? "(sem UF)" : uf) + ".");
}

}  // namespace

void Estabelecimento(Snapshot& s, std::string_view cnpj, std::string_view ie, std::string_view uf,
                     std::string_view codMun, std::string_view registro) {
  const std::string quem = "a empresa";
  if (!qv::text::ValidarCNPJ(cnpj))
    Recusa(quem, registro, "CNPJ", "tem o CNPJ " + qv::text::FormatarCNPJ(cnpj) + ", que não confere com os seus dígitos.");
  Municipio(s, quem, registro, "COD_MUN", codMun, uf);
  InscricaoEstadual(quem, registro, ie, uf);
}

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
  if (participantes.empty()) return;
  std::vector<std::vector<std::string>> pessoas;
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
            for (int i = 0; i < 8; ++i) l.emplace_back(v.text(i));
            pessoas.push_back(std::move(l));
          });
  // Checked once read: a check that looks a municipality up cannot run while the rows still come.
  for (const auto& l : pessoas) {
    const std::string& pais = l[7];
    if (!pais.empty() && pais != "1058") continue;  // abroad: no Brazilian number to check
    const std::string quem = "o participante " + l[0] + " (" + l[1] + ")";
    const std::string &cnpj = l[2], &cpf = l[3], &ie = l[4], &uf = l[5];
    if (!cnpj.empty()) {
      if (!qv::text::ValidarCNPJ(cnpj))
        Recusa(quem, registro, "CNPJ", "tem o CNPJ " + qv::text::FormatarCNPJ(cnpj) + ", que não confere com os seus dígitos.");
    } else if (!cpf.empty() && !qv::text::ValidarCPF(cpf)) {
      Recusa(quem, registro, "CPF", "tem o CPF " + qv::text::FormatarCPF(cpf) + ", que não confere com os seus dígitos.");
    }
    InscricaoEstadual(quem, registro, ie, uf);
    if (!l[6].empty()) Municipio(s, quem, registro, "COD_MUN", l[6], uf);
  }
}

namespace {

// `valor`'s digits with zeros on the left up to `n` (a series "1" is the key's "001").
std::string Zeros(std::string_view valor, std::size_t n) {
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
  struct Parte {
    const char* nome;
    std::size_t inicio, tamanho;
    std::string esperado;
  };
  std::string aamm;
  if (dataIso.size() >= 7) aamm = std::string(dataIso.substr(2, 2)) + std::string(dataIso.substr(5, 2));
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

std::map<std::string, std::string> Chaves(Snapshot& s, const std::string& periodo, const std::string& tipos,
                                          const OndeVaiAChave& onde, std::string_view cnpj, std::string_view codMun) {
  const std::string cUF(codMun.substr(0, std::min<std::size_t>(2, codMun.size())));
  // Voided numbers (COD_SIT 05) carry no key; every other document of a model identified by its key
  // (NF-e, NFC-e, CT-e, CT-e OS, CF-e SAT) is read.
  const std::string consulta =
      "SELECT d.tipo, d.modelo, d.serie, d.numero, d.chave, d.data_emissao, d.situacao, d.propria, "
      "upper(regexp_replace(coalesce(j.pju_ds_cnpj, ''), '[^0-9A-Za-z]', '', 'g')), "
      "regexp_replace(coalesce(f.pfi_ds_cpf, ''), '\\D', '', 'g'), left(coalesce(e.codmunicipio::text, ''), 2) "
      "FROM " + DocumentosDoMes(s, periodo) + " d "
      "LEFT JOIN public.pessoa_juridica j ON NOT d.propria AND j.pju_cd_pessoa = d.participante "
      "LEFT JOIN public.pessoa_fisica f ON NOT d.propria AND f.pfi_cd_pessoa = d.participante "
      "LEFT JOIN public.pessoaenderecoprincipal e ON NOT d.propria AND e.codigopessoa = d.participante "
      "WHERE d.tipo IN " + tipos + " AND d.situacao <> 'I' AND d.modelo IN ('55', '65', '57', '67', '59')";
  std::map<std::string, std::string> escritas;
  const auto confere = [&](const RowView& v) {
    const std::string_view modelo = v.text(1);
    const CampoDaChave campo = onde(v.text(0), modelo);
    const std::string documento =
        "o documento " + Documento(v.text(0), v.text(1), v.text(2), v.text(3), v.text(5));
    const std::string nomeDoCampo = campo.campo.empty() ? std::string("CHV") : campo.campo;
    if (v.text(4).empty()) {
      if (campo.campo.empty()) return;  // the file's register for it has no key to fill
      Recusa(documento, campo.registro, nomeDoCampo,
             "não tem a chave de acesso, que o campo leva para todo documento do modelo " + std::string(modelo) +
                 ", de emissão própria ou de terceiros.");
    }
    const std::string chave = qv::text::CaracteresChave(v.text(4));
    if (!qv::text::ChaveConfere(chave))
      Recusa(documento, campo.registro, nomeDoCampo,
             "tem a chave de acesso " + std::string(v.text(4)) + ", que não confere com o seu dígito.");
    const bool propria = v.text(7) == "t";
    // A received note's issuer is its participant, by the CNPJ or the CPF its register holds.
    const std::string emissor = propria ? std::string(cnpj) : !v.text(8).empty() ? std::string(v.text(8))
                                                                                    : std::string(v.text(9));
    // The issuer's state: the establishment's of an own document, a received one's its participant's,
    // by the IBGE code of its address's municipality (a participant abroad, or without one, has none).
    const std::string diferenca = DiferencaDaChave(chave, modelo, v.text(2), v.text(3), emissor,
                                                   propria ? std::string_view(cUF) : v.text(10), v.text(5));
    if (!diferenca.empty())
      Recusa(documento, campo.registro, nomeDoCampo, "tem a chave de acesso " + chave + ", em que " + diferenca + ".");
    if (!campo.campo.empty()) escritas.emplace(chave, documento + " (registro " + campo.registro + ", campo " +
                                                          campo.campo + ")");
  };
  // A month's keys are read in no order (sorting a month of documents costs more than checking them),
  // every row read to the end; only where one fails are they read again in the documents' order, so
  // that the refusal names the first of them.
  bool falhou = false;
  s.query(consulta, [&](const RowView& v) {
    if (falhou) return;
    try {
      confere(v);
    } catch (const GenerationRefused&) {
      falhou = true;
    }
  });
  if (falhou) s.query(consulta + " ORDER BY d.data_emissao, d.tipo, d.modelo, d.serie, d.numero", confere);
  return escritas;
}

void Escritas(const std::map<std::string, std::string>& chaves, std::string_view arquivo) {
  if (chaves.empty()) return;
  std::set<std::string> achadas;
  // A key is a field of its own between pipes, read as the check reads the stored one (its 44
  // characters, digits and the letters of an alphanumeric CNPJ).
  for (std::size_t i = arquivo.find('|'), j; i != std::string_view::npos; i = j) {
    j = arquivo.find('|', i + 1);
    if (j == std::string_view::npos) break;
    if (j - i - 1 < 44 || j - i - 1 > 60) continue;
    std::string campo = qv::text::CaracteresChave(arquivo.substr(i + 1, j - i - 1));
    if (campo.size() == 44) achadas.insert(std::move(campo));
  }
  for (const auto& [chave, documento] : chaves)
    if (!achadas.count(chave))
      throw GenerationRefused("Nenhum arquivo foi gerado: " + documento + " é do período e não foi escrito no arquivo "
                              "(chave de acesso " + chave + ").");
}

namespace {

// A value of a document's identity as both sides read it: blanks at its ends left out, and a number
// (or nothing) without its leading zeros, as a fixed field fills it.
std::string Identidade(std::string_view v) {
  while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
  while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
  if (v.find_first_not_of("0123456789") != std::string_view::npos) return std::string(v);
  const std::size_t z = v.find_first_not_of('0');
  return z == std::string_view::npos ? std::string("0") : std::string(v.substr(z));
}

std::int64_t NumeroDe(std::string_view v) { return qv::text::LeDigitos<std::int64_t>(Identidade(v)).value_or(-1); }

}  // namespace

bool DoModelo(const DocumentoDoPeriodo& d, std::initializer_list<const char*> modelos) {
  return std::find_if(modelos.begin(), modelos.end(), [&](const char* m) { return d.modelo == m; }) != modelos.end();
}

Destino RegistroEfd(const DocumentoDoPeriodo& d, std::string registro) {
  Destino destino{std::move(registro), {{"IND_EMIT", d.propria ? "0" : "1"}, {"COD_MOD", d.modelo}, {"SER", d.serie},
                                       {"NUM_DOC", d.numero}}, "", "", ""};
  if (!d.propria) destino.campos.emplace_back("COD_PART", d.participante);
  return destino;
}

void Documentos(Snapshot& s, const TaxFileRequest& r, const qv::text::leiaute::Leiaute& l,
                const OndeVaiODocumento& onde, std::string_view arquivo, bool comDocumentoDoParticipante) {
  namespace lt = qv::text::leiaute;
  const std::string e = std::to_string(r.empresa), ini = "'" + r.primeiroDia() + "'::date",
                    fim = "'" + r.ultimoDia() + "'::date", amb = std::to_string(r.ambiente);
  const std::string periodo = e + ", " + ini + ", " + fim + ", " + amb;
  // The kept documents; the NFS-e the company issued, which the extraction's documents do not hold; the
  // service notes it took (model 0) by the number as typed, which is text.
  const std::string documento = comDocumentoDoParticipante ? ", coalesce(nullif(p.cnpj, ''), p.cpf, '')" : ", ''";
  std::vector<DocumentoDoPeriodo> documentos;
  s.query("SELECT d.tipo, d.modelo, d.propria, coalesce(d.participante::text, ''), d.serie, d.numero::text, "
          "d.data_emissao, d.situacao" + documento + " FROM " + DocumentosDoMes(s, periodo) + " d " +
              (comDocumentoDoParticipante ? "LEFT JOIN " + ParticipantesDoMes(s, periodo) +
                                                " p ON p.participante = d.participante "
                                          : std::string()) +
              "WHERE NOT (d.tipo = 'NFSE_ENTRADA' AND d.modelo = '00') "
              "UNION ALL SELECT 'NFSE', '', true, coalesce(n.nfs_cd_tomador::text, ''), coalesce(n.nfs_cd_serie, ''), "
              "coalesce(nullif(n.nfs_ds_numero_nfs, ''), n.nfs_cd_numero::text, ''), n.nfs_dt_emissao::date, "
              "CASE n.nfs_cd_situacao WHEN 3 THEN 'C' ELSE 'A' END, '' FROM public.nfs n WHERE n.nfs_cd_empresa = " + e +
              " AND coalesce(n.nfs_fl_ambiente, 2) = " + amb + " AND n.nfs_cd_situacao IN (2, 3) AND n.nfs_dt_emissao >= " +
              ini + " AND n.nfs_dt_emissao < " + fim + " + 1 "
              "UNION ALL SELECT 'NFSE_ENTRADA', '00', false, coalesce(v.nse_cd_codfornecedor::text, ''), "
              "coalesce(v.nse_ds_serie, ''), coalesce(v.nse_ds_numero, ''), v.nse_dt_emissao::date, 'A', '' "
              "FROM public.nfsentrada v WHERE v.nse_cd_empresa = " + e + " AND coalesce(v.nse_cd_modelo, 0) = 0 AND "
              "v.nse_dt_entrada >= " + ini + " AND v.nse_dt_entrada < " + fim + " + 1 ORDER BY 7, 1, 2, 5, 6",
          [&](const RowView& v) {
            documentos.push_back({std::string(v.text(0)), std::string(v.text(1)), std::string(v.text(4)),
                                  std::string(v.text(5)), std::string(v.text(3)), std::string(v.text(8)),
                                  std::string(v.text(6)), std::string(v.text(7)), v.text(2) == "t"});
          });
  // Each register looked in, by the fields its documents are told by: a signature (register, fields,
  // range) and, under it, the identities the file's lines hold, each with its ranges of numbers.
  struct Procura {
    std::string registro;
    std::vector<std::string> campos;
    std::string inicio, fim;
    bool operator<(const Procura& o) const {
      return std::tie(registro, campos, inicio, fim) < std::tie(o.registro, o.campos, o.inicio, o.fim);
    }
  };
  std::vector<std::pair<std::size_t, Destino>> destinos;
  std::map<Procura, std::map<std::string, std::vector<std::pair<std::int64_t, std::int64_t>>>> achadas;
  for (std::size_t i = 0; i < documentos.size(); ++i) {
    const DocumentoDoPeriodo& d = documentos[i];
    Destino destino = onde(d);
    if (destino.registro.empty()) {
      if (!destino.fora.empty()) continue;
      throw GenerationRefused("Nenhum arquivo foi gerado: o documento " +
                              Documento(d.tipo, d.modelo, d.serie, d.numero, d.data) +
                              " é do período, e o arquivo não tem registro para o seu modelo (" +
                              (d.modelo.empty() ? std::string("sem modelo") : d.modelo) + ").");
    }
    Procura p{destino.registro, {}, destino.inicio, destino.fim};
    for (const auto& [campo, valor] : destino.campos) p.campos.push_back(campo);
    achadas[p];
    destinos.emplace_back(i, std::move(destino));
  }
  if (destinos.empty()) return;
  std::map<std::string, std::vector<std::pair<const Procura*, std::vector<std::size_t>>>> porRegistro;
  for (auto& [p, identidades] : achadas) {
    const lt::Registro& reg = l.Do(p.registro);
    std::vector<std::size_t> posicoes;
    for (const auto& c : p.campos) posicoes.push_back(lt::Posicao(l, reg, c));
    if (!p.inicio.empty()) posicoes.push_back(lt::Posicao(l, reg, p.inicio)), posicoes.push_back(lt::Posicao(l, reg, p.fim));
    porRegistro[p.registro].emplace_back(&p, std::move(posicoes));
  }
  const bool delimitada = l.forma == lt::Forma::Delimitada;
  for (std::size_t i = 0; i < arquivo.size();) {
    const std::size_t f = arquivo.find("\r\n", i);
    const std::string_view linha = arquivo.substr(i, f == std::string_view::npos ? std::string_view::npos : f - i);
    i = f == std::string_view::npos ? arquivo.size() : f + 2;
    const std::string_view reg =
        delimitada ? (linha.size() > 6 ? linha.substr(1, 4) : std::string_view()) : linha.substr(0, std::min<std::size_t>(2, linha.size()));
    const auto it = porRegistro.find(std::string(reg));
    if (it == porRegistro.end()) continue;
    const std::vector<std::string> campos = lt::CamposDaLinha(l, linha);
    if (campos.empty()) continue;
    for (const auto& [p, posicoes] : it->second) {
      std::string chave;
      for (std::size_t k = 0; k < p->campos.size(); ++k) chave += Identidade(campos.at(posicoes[k])) + "|";
      auto& faixas = achadas[*p][chave];
      if (!p->inicio.empty())
        faixas.emplace_back(NumeroDe(campos.at(posicoes[p->campos.size()])), NumeroDe(campos.at(posicoes[p->campos.size() + 1])));
    }
  }
  for (const auto& [i, destino] : destinos) {
    Procura p{destino.registro, {}, destino.inicio, destino.fim};
    std::string chave;
    for (const auto& [campo, valor] : destino.campos) p.campos.push_back(campo), chave += Identidade(valor) + "|";
    const auto& identidades = achadas.at(p);
    const auto a = identidades.find(chave);
    bool escrito = a != identidades.end();
    if (escrito && !p.inicio.empty()) {
      const std::int64_t numero = NumeroDe(documentos[i].numero);
      escrito = std::any_of(a->second.begin(), a->second.end(),
                            [&](const auto& faixa) { return faixa.first <= numero && numero <= faixa.second; });
    }
    if (!escrito) {
      const DocumentoDoPeriodo& d = documentos[i];
      throw GenerationRefused("Nenhum arquivo foi gerado: o documento " +
                              Documento(d.tipo, d.modelo, d.serie, d.numero, d.data) +
                              " é do período e não foi escrito no arquivo (registro " + destino.registro + ").");
    }
  }
}

std::string Documento(std::string_view tipo, std::string_view modelo, std::string_view serie, std::string_view numero,
                      std::string_view dataIso) {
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
  if (dataIso.size() >= 10)
    data = " de " + std::string(dataIso.substr(8, 2)) + "/" + std::string(dataIso.substr(5, 2)) + "/" +
           std::string(dataIso.substr(0, 4));
  return nome + (modelo.empty() ? std::string() : " modelo " + std::string(modelo)) + " série " + std::string(serie) + " nº " + std::string(numero) + data;
}

void Totais::Abre(std::string documento, std::string campo, std::int64_t totalCentavos) {
  Fecha();
  aberto_ = true;
  documento_ = std::move(documento);
  campo_ = std::move(campo);
  total_ = totalCentavos;
  soma_ = 0;
}

void Totais::Fecha() {
  if (!aberto_) return;
  aberto_ = false;
  if (total_ == soma_) return;
  throw GenerationRefused("Nenhum arquivo foi gerado: o documento " + documento_ + " (" + campo_ + ") tem o total de " +
                          Reais(total_) + ", e os seus itens somam " + Reais(soma_) + ".");
}

}  // namespace qvserver::verificacao
