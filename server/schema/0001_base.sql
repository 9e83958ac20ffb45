-- Schemas the program's SQL names, and the server list the program reads at start.
CREATE SCHEMA IF NOT EXISTS relatorio;
CREATE SCHEMA IF NOT EXISTS caixa;
CREATE SCHEMA IF NOT EXISTS financeiro;
CREATE SCHEMA IF NOT EXISTS auxiliares;

CREATE TABLE public.servidor_aplicacao (
  codigo integer PRIMARY KEY,
  ip varchar(15) NOT NULL,
  nome_exibicao varchar(60) NOT NULL,
  porta integer NOT NULL,
  codigo_tenante integer NOT NULL
);

-- Network, company and user: only the columns the start-up needs now; the mapping-driven
-- migration adds the others.
CREATE TABLE public.rede (
  red_cd_rede integer PRIMARY KEY,
  red_ds_descricao varchar(100)
);
CREATE SEQUENCE public.rede_red_cd_rede_seq OWNED BY public.rede.red_cd_rede;

CREATE TABLE public.empresa (
  emp_cd_empresa integer PRIMARY KEY,
  emp_ds_razao varchar(100),
  emp_ds_fantasia varchar(100),
  emp_ds_cnpj varchar(18),
  emp_cd_rede integer REFERENCES public.rede (red_cd_rede)
);
CREATE SEQUENCE public.empresa_emp_cd_empresa_seq OWNED BY public.empresa.emp_cd_empresa;

CREATE TABLE public.usuario (
  usu_cd_usuario integer PRIMARY KEY,
  usu_ds_nome varchar(100),
  usu_ds_login varchar(50),
  usu_ds_senha varchar(200),
  usu_cd_empresa integer REFERENCES public.empresa (emp_cd_empresa)
);
CREATE SEQUENCE public.usuario_usu_cd_usuario_seq OWNED BY public.usuario.usu_cd_usuario;
