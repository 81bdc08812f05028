#!/usr/bin/perl
# english_default.pl IN OUT: a desktop entry or AppStream file as msgfmt
# merged it (German untranslated, English under [en] / xml:lang="en") with
# the two swapped: English is what a desktop of any other language shows, and
# German a translation. The sources keep German as the message ids, as every
# other text of the game does.
use strict;
use warnings;

my ($in, $out) = @ARGV;
die "usage: english_default.pl IN OUT\n" unless defined $out;
open(my $fh, '<:raw', $in) or die "cannot read $in: $!\n";
my $text = do { local $/; <$fh> };
close $fh;

if ($text =~ /^\[Desktop Entry\]/m) {
  my %english;
  $english{$1} = $2 while $text =~ /^([A-Za-z0-9-]+)\[en\]=(.*)$/mg;
  $text =~ s/^[A-Za-z0-9-]+\[en\]=.*\n//mg;
  $text =~ s/^([A-Za-z0-9-]+)=(.*)$/exists $english{$1} ? "$1=$english{$1}\n$1\[de]=$2" : "$1=$2"/mge;
} else {
  # An element, then its English twin right after it.
  $text =~ s{<(\w+)((?:\s+[\w:]+="[^"]*")*)>(.*?)</\1>(\s*)<\1 xml:lang="en">(.*?)</\1>}
            {<$1$2>$5</$1>$4<$1 xml:lang="de">$3</$1>}sg;
}
die "$in: an English text was left as a translation\n" if $text =~ /\[en\]=|xml:lang="en"/;

open(my $oh, '>:raw', $out) or die "cannot write $out: $!\n";
print $oh $text;
close $oh or die "cannot write $out: $!\n";
